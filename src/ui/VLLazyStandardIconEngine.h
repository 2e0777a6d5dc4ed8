#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>

// One of the style's own images, read when it is first drawn or measured: the style decodes every
// size of an image as it makes the icon, and a window makes far more items (every toolbar item the
// customisation offers, the hidden Touch Bar strip's) than it shows, and the shared view styles
// hold images that few windows draw.
class VLLazyStandardIconEngine : public QIconEngine {
public:
    explicit VLLazyStandardIconEngine(QStyle::StandardPixmap image);

    static QIcon icon(QStyle::StandardPixmap image);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    const QIcon& styleIcon();

    QStyle::StandardPixmap m_image;
    QIcon m_icon;
    bool m_loaded = false;
};
