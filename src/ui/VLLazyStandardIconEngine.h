#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>

// One of the style's own images, read when it is first drawn or measured, at the size drawn: the
// style decodes every size of an image as it makes the icon (its largest, 128 pixels, mostly), and
// a window makes far more items (every toolbar item the customisation offers, the hidden Touch Bar
// strip's) than it shows, and the shared view styles hold images that few windows draw. A size
// drawn once is kept for the run, shared by every icon of that image, and in the cache folder's
// "StyleImages" for later runs, under the style, the icon theme and Qt's version that made it.
class VLLazyStandardIconEngine : public QIconEngine {
public:
    explicit VLLazyStandardIconEngine(QStyle::StandardPixmap image);

    static QIcon icon(QStyle::StandardPixmap image);
    // Forgets the sizes kept for this run, as a new run starts without them.
    static void forgetImagesOfThisRun();

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    QPixmap normalPixmap(const QSize& size, QIcon::State state, qreal scale);

    QStyle::StandardPixmap m_image;
};
