/*
 * Draws a button whose frame doubles as a progress bar. The setters store raw values and request a
 * repaint; isActive() and fractionDone() interpret them, progressRect() turns the fraction into
 * pixels, and paintEvent() draws ground, fill, image and title in that order. Keeping the limits
 * in fractionDone() lets callers set the maximum and the current value in either order.
 */
#include "VLNavigationBarProgressItem.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

VLNavigationBarProgressItem::VLNavigationBarProgressItem(QWidget* parent)
    : QAbstractButton(parent)
{
    setToolTip(tr("Cloning Repositories"));
    QFont small = font();
    // sizeHint() and paintEvent() both measure the title with this smaller font, so they agree on
    // its size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
}

void VLNavigationBarProgressItem::setProgressStyle(ProgressStyle style)
{
    m_progressStyle = style;
    update();
}

void VLNavigationBarProgressItem::setCurrentProgressValue(double value)
{
    m_currentProgressValue = value;
    // update() only schedules a paint, so several setters called in a row normally cost one
    // repaint.
    update();
}

void VLNavigationBarProgressItem::setMinProgressValue(double value)
{
    m_minProgressValue = value;
    update();
}

void VLNavigationBarProgressItem::setMaxProgressValue(double value)
{
    m_maxProgressValue = value;
    update();
}

double VLNavigationBarProgressItem::fractionDone() const
{
    // isActive() guarantees a divisor above 0. The finite test is needed because clamp() lets NaN
    // through, and converting NaN to int is undefined; an infinite value also counts as 0.
    if (!isActive() || !std::isfinite(m_currentProgressValue))
        return 0;
    // A current value past either end (a queue that grew or a late report) must not overdraw.
    return std::clamp(m_currentProgressValue / m_maxProgressValue, 0.0, 1.0);
}

QRect VLNavigationBarProgressItem::progressRect() const
{
    if (!isActive())
        return {};
    // Rounded down, so the fill reaches the full width only at a fraction of 1: 3 of 4 in a width
    // of 101 gives 75.75, hence 75 pixels.
    const int width = int(std::floor(fractionDone() * rect().width()));
    if (m_progressStyle == ProgressStyle::Line) {
        // The line lies along the bottom edge: with a height of 20 and a line width of 2 it starts
        // at 18.
        const int lineWidth = int(m_progressLineWidth);
        return QRect(0, rect().height() - lineWidth, width, lineWidth);
    }
    return QRect(0, 0, width, rect().height());
}

QSize VLNavigationBarProgressItem::sizeHint() const
{
    const QSize iconPart = icon().isNull() ? QSize() : iconSize();
    const QSize textPart = fontMetrics().size(Qt::TextSingleLine, text());
    // The gap counts only between an image and a title. A 16 by 16 image with a title of 60 by 14
    // needs 16 + 4 + 60 + 12 = 92 by 16 + 4 = 20.
    const int spacing = !iconPart.isEmpty() && !text().isEmpty() ? 4 : 0;
    return QSize(iconPart.width() + spacing + textPart.width() + m_edgeInsets.left() + m_edgeInsets.right(),
                 std::max(iconPart.height(), textPart.height()) + m_edgeInsets.top() + m_edgeInsets.bottom());
}

void VLNavigationBarProgressItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    const QPalette& colours = palette();
    painter.fillPath(roundedRect(bounds, m_borderRadius), colours.button());
    painter.setPen(colours.color(QPalette::Mid));
    // The half-pixel inset puts the one-pixel pen on pixel centres; on the edge itself
    // antialiasing would smear it over two pixels.
    painter.drawPath(roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m_borderRadius));
    if (isActive()) {
        // Saved because the clip set below must not cut the image and the title, which are drawn
        // after restore().
        painter.save();
        const QPainterPath outer = roundedRect(bounds, m_borderRadius);
        painter.fillPath(outer, colours.base());
        if (m_progressStyle == ProgressStyle::Bordered) {
            painter.setPen(colours.color(QPalette::Highlight));
            painter.drawPath(roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), m_borderRadius));
            // Clipping one pixel further in keeps the fill off the highlighted border just drawn.
            // The other styles clip to the outer shape, which rounds the corners of the square
            // fill.
            painter.setClipPath(roundedRect(bounds.adjusted(1, 1, -1, -1), m_borderRadius));
        } else {
            painter.setClipPath(outer);
        }
        const QRect fill = progressRect();
        // The gradient spans the fill and not the item, so the full highlight colour sits at the
        // growing edge at any fraction.
        QLinearGradient gradient(fill.topLeft(), fill.topRight());
        gradient.setColorAt(0, colours.color(QPalette::Highlight).lighter(130));
        gradient.setColorAt(1, colours.color(QPalette::Highlight));
        painter.fillRect(fill, gradient);
        painter.restore();
    }
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const int top = int(std::floor((sizeHint().height() - size.height()) / 2.0));
        painter.drawPixmap(m_edgeInsets.left(), top, icon().pixmap(size, isEnabled() ? QIcon::Normal : QIcon::Disabled));
    }
    if (!text().isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
        // Measured from the right edge: in the 92-pixel example the title starts at 92 - 6 - 60 =
        // 26, just past the image and the gap.
        const int left = width() - m_edgeInsets.right() - textSize.width();
        const int top = int(std::floor((height() - textSize.height()) / 2.0));
        painter.setPen(colours.color(QPalette::ButtonText));
        painter.drawText(QRect(QPoint(left, top), textSize), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, textSize.width()));
    }
}
