/*
 * Measures badges and paints them from the same item widths, so the size a caller reserves is the
 * size that draw fills. All coordinates are logical pixels; the offscreen image alone carries the
 * device's pixel ratio.
 */
#include "VLSidebarBadgeView.h"

#include "VLImages.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace {

constexpr int HorizontalInset = 6;
constexpr int VerticalInset = 2;
constexpr int ImageToTextPadding = 2;
constexpr int DividerWidth = 7;
constexpr int CornerRadius = 7;

// Images are squares as high as the font's ascent, so they scale with the text.
int imageSize(const QFont& font)
{
    return QFontMetrics(font).ascent();
}

// The gap counts when both parts are present. With an ascent of 12 and a text 20 wide, both take
// 12 + 2 + 20 = 34, the image alone 12, the text alone 20.
int widthOfItem(const VLSidebarBadgeItem& item, const QFont& font)
{
    int width = 0;
    if (!item.imageName.isEmpty())
        width += imageSize(font) + (item.text.isEmpty() ? 0 : ImageToTextPadding);
    return width + QFontMetrics(font).horizontalAdvance(item.text);
}

} // namespace

QSize VLSidebarBadgeView::intrinsicContentSize(const QList<VLSidebarBadgeItem>& items, const QFont& font)
{
    if (items.isEmpty())
        return {0, 0};
    // Dividers stand between items, one fewer than there are items: widths of 34 and 20 give 12 +
    // 7 + 54 = 73.
    int width = 2 * HorizontalInset + DividerWidth * int(items.size() - 1);
    for (const VLSidebarBadgeItem& item : items)
        width += widthOfItem(item, font);
    return {width, QFontMetrics(font).height() + 2 * VerticalInset};
}

int VLSidebarBadgeView::draw(QPainter& painter, const QRect& rect, const QList<VLSidebarBadgeItem>& items,
                             const QFont& font, const QPalette& palette, bool highlighted)
{
    const QSize size = intrinsicContentSize(items, font);
    if (size.isEmpty())
        return 0;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished before the image is drawn
        // below.
        QPainter badge(&image);
        badge.setRenderHint(QPainter::Antialiasing);
        QColor background =
            highlighted ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        background.setAlphaF(highlighted ? 0.85 : 0.45);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), CornerRadius, CornerRadius);
        badge.fillPath(shape, background);
        // What is drawn from here on is cut out of the shape.
        badge.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        badge.setFont(font);
        // Only the alpha of what is drawn counts in this mode: opaque black cuts right through,
        // whatever its colour.
        badge.setPen(Qt::black);
        int x = HorizontalInset;
        const int side = imageSize(font);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const VLSidebarBadgeItem& item = items[i];
            int textX = x;
            if (!item.imageName.isEmpty()) {
                const QPixmap pixmap = VLImages::imageNamed(item.imageName).pixmap(QSize(side, side), ratio);
                badge.drawPixmap(QRect(x, (size.height() - side) / 2, side, side), pixmap);
                textX += side + (item.text.isEmpty() ? 0 : ImageToTextPadding);
            }
            badge.drawText(QRect(textX, 0, size.width() - textX, size.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, item.text);
            // Must advance by the measured width, or the segments would drift from the size
            // computed above.
            x += widthOfItem(item, font);
            if (i + 1 < items.size()) {
                // A line one pixel wide in the middle of the gap: from x = 40 it covers 43 to 44,
                // and the next item starts at 47. Alpha 204 of 255 leaves a fifth of the
                // background standing.
                badge.fillRect(QRectF(x + DividerWidth * 0.5 - 0.5, 0, 1, size.height()),
                               QColor(0, 0, 0, 204));
                x += DividerWidth;
            }
        }
    }
    // QRect::right() is left + width - 1, hence the + 1: in a rectangle 200 wide from 0, a badge
    // of 73 starts at 127 and ends flush.
    const QRect target(rect.right() - size.width() + 1, rect.top() + (rect.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawImage(target, image);
    return size.width();
}
