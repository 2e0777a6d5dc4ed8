#pragma once

#include <QIconEngine>
#include <QPalette>

// One of the toolbar's own images, drawn in lines on a 24-unit grid in the colour of the buttons'
// text, so that it follows a light or dark appearance and needs no icon theme, file or image reader.
// Each size, mode and colour is drawn once a run and shared by every icon of that image.
class VLToolbarImageEngine : public QIconEngine {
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

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    Image m_image;
};
