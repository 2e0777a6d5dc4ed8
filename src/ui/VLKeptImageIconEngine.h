#pragma once

#include <QIcon>
#include <QIconEngine>

// An icon drawn from one source image, made only when a size is first drawn or measured and kept:
// for the run, shared by every icon of that image, and as its pixels in the cache folder for later
// runs, which then never make it (nor load what makes it). Subclasses name the image, its file and
// its source.
class VLKeptImageIconEngine : public QIconEngine {
public:
    // Forgets the sizes kept for this run, as a new run starts without them.
    static void forgetImagesOfThisRun();

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    // The source has an image for every size asked.
    bool isNull() override;

protected:
    // Tells this image from every other kept one, of any subclass.
    virtual QString imageName() const = 0;
    // Where the image of one size ("24x24-100-0": size, scale in percent, state) is kept; asked only
    // the first time the run needs that size.
    virtual QString keptImagePath(const QString& sizeName) const = 0;
    // The source's normal image of `size` device pixels, made when none is kept.
    virtual QPixmap sourcePixmap(const QSize& size, QIcon::State state) const = 0;

private:
    // `size` is in device pixels, as Qt gives it to `scaledPixmap`.
    QPixmap normalPixmap(const QSize& size, QIcon::State state, qreal scale);
};
