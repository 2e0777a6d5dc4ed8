/*
 * Pins the bar's height and paints a line along its bottom edge.
 */
#include "VLHistorySearchFilterView.h"

#include <QPainter>

namespace {

constexpr int BarHeight = 36;

} // namespace

VLHistorySearchFilterView::VLHistorySearchFilterView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(BarHeight);
}

QSize VLHistorySearchFilterView::sizeHint() const
{
    return {QWidget::sizeHint().width(), BarHeight};
}

void VLHistorySearchFilterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // At a height of 36 the line lies at y = 35, the last row inside the widget.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
