/*
 * Draws one badge item as a rounded box with a title and opens a popover from it on a click. The
 * item is shared, not copied, so whoever changes it in place must call update() to refresh the
 * tool tip, size and drawing. sizeHint() and paintEvent() use the same font and horizontal
 * padding, which have to stay in step for the title to fit.
 */
#include "VLBadgeView.h"

#include "VLPopover.h"
#include "VLViewController.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int HorizontalPadding = 5;
constexpr int VerticalPadding = 1;
constexpr double CornerRadius = 3;

} // namespace

VLBadgeView::VLBadgeView(QWidget* parent)
    : QWidget(parent)
{
    QFont small = font();
    // Scales to 11/13 of the inherited size: 13 points become 11.
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    setFont(small);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

VLBadgeView::~VLBadgeView() = default;

void VLBadgeView::setItem(std::shared_ptr<VLBadgeItem> item)
{
    m_item = std::move(item);
    update();
}

void VLBadgeView::setSelected(bool selected)
{
    m_selected = selected;
    // Selection changes only colours, so a repaint is enough and nothing is measured again.
    QWidget::update();
}

void VLBadgeView::update()
{
    setToolTip(m_item ? m_item->title() : QString());
    updateGeometry();
    QWidget::update();
}

QSize VLBadgeView::sizeHint() const
{
    if (!m_item)
        return {0, 0};
    // Rounded up: a title a fraction of a pixel wider than its box is elided when painted.
    const QFontMetricsF metrics(font());
    // A title 30.2 pixels wide becomes 31, plus 5 on each side, so 41.
    return {int(std::ceil(metrics.horizontalAdvance(m_item->title()))) + 2 * HorizontalPadding,
            QFontMetrics(font()).height() + 2 * VerticalPadding};
}

void VLBadgeView::paintEvent(QPaintEvent*)
{
    if (!m_item)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor background = m_selected ? m_item->selectedBackgroundColor : m_item->backgroundColor;
    const QColor border = m_selected ? m_item->selectedBorderColor : m_item->borderColor;
    const QColor text = m_selected ? m_item->selectedTextColor : m_item->textColor;
    QPainterPath box;
    // The half-pixel inset centres the 1 pixel border on whole pixels, which keeps it crisp and
    // inside the widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    painter.fillPath(box, background);
    if (border.isValid())
        painter.strokePath(box, QPen(border, 1));
    painter.setPen(text);
    const QString title =
        QFontMetrics(font()).elidedText(m_item->title(), Qt::ElideMiddle, width() - 2 * HorizontalPadding);
    painter.drawText(rect(), Qt::AlignCenter, title);
}

void VLBadgeView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Dragging off the badge before releasing cancels the click.
    if (!m_popoverViewController || !m_item || !rect().contains(event->position().toPoint()))
        return;
    // The controller is shared by every popover this badge opens, so it gets the current object
    // before each one is built. Assigning the new popover destroys the previous one.
    m_popoverViewController->setRepresentedObject(m_item->representedObject());
    m_popover = std::make_unique<VLPopover>(*m_popoverViewController);
    m_popover->showRelativeToRect(rect(), *this);
}
