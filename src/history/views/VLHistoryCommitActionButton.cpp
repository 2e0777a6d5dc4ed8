/*
 * Draws one segment of a joined row of buttons, sized to its title plus fixed insets. The style
 * mask decides which ends are round and whether the right line stays, so neighbouring segments
 * share one line. Changing the title affects the size and informs the layout, whereas changing the
 * mask only repaints.
 */
#include "VLHistoryCommitActionButton.h"

#include <QPainter>
#include <QPainterPath>

VLHistoryCommitActionButton::VLHistoryCommitActionButton(QWidget* parent)
    : QAbstractButton(parent)
{
    QFont small = font();
    // Scaled from the current font: 10 points become 8.5. sizeHint measures with this font, so the
    // segment shrinks along with it.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void VLHistoryCommitActionButton::setTitle(const QString& title)
{
    setText(title.toUpper());
    // The size policy is fixed, so the size hint is the size; the layout has to be told when a new
    // title changes it.
    updateGeometry();
}

void VLHistoryCommitActionButton::setStyleMask(unsigned styleMask)
{
    m_styleMask = styleMask;
    update();
}

QSize VLHistoryCommitActionButton::sizeHint() const
{
    const QSize title = fontMetrics().size(Qt::TextSingleLine, text());
    // A title of 40 by 12 gives a segment of 56 by 20 with insets of 8 at the sides and 4 above
    // and below.
    return title + QSize(m_edgeInsets.left() + m_edgeInsets.right(), m_edgeInsets.top() + m_edgeInsets.bottom());
}

void VLHistoryCommitActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool highlighted = isDown();
    const QPalette& colors = palette();
    const QColor fill = highlighted ? colors.color(QPalette::Highlight) : colors.color(QPalette::Base);
    const QColor border = highlighted ? colors.color(QPalette::Highlight) : colors.color(QPalette::Mid);
    // Disabled is tested first, so a disabled segment keeps the disabled text colour whether or
    // not it is down.
    const QColor textColor =
        !isEnabled() ? colors.color(QPalette::Disabled, QPalette::ButtonText)
                     : (highlighted ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::ButtonText));
    // The pen is centred on the path. Half a pixel inwards, a line one pixel wide fills whole
    // pixels and stays inside the widget: a width of 100 gives edges at 0.5 and 99.5.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = m_cornerRadius;
    const bool roundedLeft = m_styleMask & DrawsRoundedLeftBorder;
    const bool roundedRight = m_styleMask & DrawsRoundedRightBorder;
    QPainterPath outline;
    if (roundedLeft && roundedRight) {
        outline.addRoundedRect(bounds, radius, radius);
    } else if (roundedLeft || roundedRight) {
        // Only the outer end of the strip is round.
        QPainterPath round;
        round.addRoundedRect(bounds, radius, radius);
        QPainterPath square;
        // The square part starts one radius in from the round end and reaches the other end, so
        // the union fills in the two corners there and leaves the outer two round.
        square.addRect(roundedLeft ? bounds.adjusted(radius, 0, 0, 0) : bounds.adjusted(0, 0, -radius, 0));
        outline = round.united(square);
    } else {
        outline.addRect(bounds);
    }
    painter.fillPath(outline, fill);
    painter.setPen(QPen(border, m_borderWidth));
    // The outline is stroked on all sides, and the right line is then covered with the fill where
    // no right flag is set. At a height of 20 the covering strip runs from 1 to 19, which leaves
    // the top and bottom lines whole.
    painter.drawPath(outline);
    // The next segment's left border is the one line between two segments.
    if (!(m_styleMask & (DrawsRightBorder | DrawsRoundedRightBorder)))
        painter.fillRect(QRectF(bounds.right() - m_borderWidth, m_borderWidth, 2 * m_borderWidth,
                                bounds.height() - m_borderWidth),
                         fill);
    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
