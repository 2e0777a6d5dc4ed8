/*
 * Paints a placeholder in palette colours at each repaint, the dashed box first and the centred,
 * wrapped text over it.
 */
#include "VLMergeViewEmptyItemView.h"

#include <QPainter>

VLMergeViewEmptyItemView::VLMergeViewEmptyItemView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mergeEmptyResult"));
    setMinimumSize(160, 80);
}

QString VLMergeViewEmptyItemView::text() const
{
    return tr("Choose a version to resolve the conflict with");
}

void VLMergeViewEmptyItemView::paintEvent(QPaintEvent*)
{
    constexpr double LineWidth = 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Mid), LineWidth, Qt::CustomDashLine);
    pen.setDashPattern({2.5, 1.5}); // 5 on and 3 off at this width
    painter.setPen(pen);
    painter.setBrush(palette().color(QPalette::Midlight));
    // The pen runs centred on the outline, so half its width of 2 falls outside the box; the inset
    // keeps that half from being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(LineWidth, LineWidth, -LineWidth, -LineWidth);
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text());
}
