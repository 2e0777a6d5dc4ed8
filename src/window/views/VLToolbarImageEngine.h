#pragma once

#include "VLKeptImageIconEngine.h"

#include <QPalette>

// One of the toolbar's own images, drawn in lines on a 24-unit grid and inked in the colour of the
// buttons' text, so that it follows a light or dark appearance and needs no icon theme or image
// reader. The drawing is kept as coverage in the cache folder's "ToolbarImages": later runs ink the
// kept coverage and never draw a line (a start's first antialiased strokes would bring in code that
// its first frame otherwise never runs).
class VLToolbarImageEngine : public VLKeptImageIconEngine {
public:
    enum class Image {
        Services,
        Bookmarks,
        Back,
        Forward,
        QuickOpen,
        QuickAction,
        Fetch,
        Pull,
        Push,
        PushTo,
        GerritPush,
        ForcePush,
        Merge,
        Rebase,
        ApplyStash,
        SaveStash,
        Refresh,
        Finder,
        Terminal,
        GitFlow,
        CreateBranch,
        ParentRepository,
        Clone,
    };

    explicit VLToolbarImageEngine(Image image);

    static QIcon icon(Image image);
    // The colour group whose button text an icon mode draws in.
    static QPalette::ColorGroup colorGroup(QIcon::Mode mode);

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

protected:
    QString imageName() const override;
    QString keptImagePath(const QString& sizeName) const override;
    QPixmap sourcePixmap(const QSize& size, QIcon::State state) const override;

private:
    Image m_image;
};
