#pragma once

#include "VLKeptImageIconEngine.h"

#include <QStyle>

// One of the style's own images, read when it is first drawn or measured, at the size drawn: the
// style decodes every size of an image as it makes the icon (its largest, 128 pixels, mostly), and
// a window makes far more items (every toolbar item the customisation offers, the hidden Touch Bar
// strip's) than it shows, and the shared view styles hold images that few windows draw. A size
// drawn once is kept in the cache folder's "StyleImages" for later runs, under the style, the icon
// theme and Qt's version that made it.
class VLLazyStandardIconEngine : public VLKeptImageIconEngine {
public:
    explicit VLLazyStandardIconEngine(QStyle::StandardPixmap image);

    static QIcon icon(QStyle::StandardPixmap image);
    // Forgets the sizes kept for this run, as a new run starts without them.
    static void forgetImagesOfThisRun();

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

protected:
    QString imageName() const override;
    QString keptImagePath(const QString& sizeName) const override;
    QPixmap sourcePixmap(const QSize& size, QIcon::State state) const override;

private:
    QStyle::StandardPixmap m_image;
};
