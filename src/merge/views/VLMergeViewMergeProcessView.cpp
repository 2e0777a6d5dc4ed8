/*
 * Works out the arrow outlines from the widget's size at each repaint and press, so no stored
 * geometry goes stale after a resize. A press only emits a proposed choice, made from the outlines
 * hit and the current selection; m_selected stays as it is until setSelectedIndices replaces it
 * and schedules the repaint.
 */
#include "VLMergeViewMergeProcessView.h"

#include "Assert.h"

#include <QMouseEvent>
#include <QPainter>

VLMergeViewMergeProcessView::VLMergeViewMergeProcessView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mergeProcessView"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void VLMergeViewMergeProcessView::setSelectedIndices(const VLMergeViewIndexSet& indices)
{
    if (indices == m_selected)
        return;
    m_selected = indices;
    update();
}

QPainterPath VLMergeViewMergeProcessView::arrow(double startFraction, double endFraction) const
{
    VL_ASSERT(startFraction >= 0 && startFraction <= 1, "the start lies across the width");
    VL_ASSERT(endFraction >= 0 && endFraction <= 1, "the landing lies across the width");
    const double w = width();
    const double h = height();
    const double s = startFraction * w;
    const double e = endFraction * w;
    const double m = (s + e) / 2;
    const double l = LineWidth;
    // Moves the shaft's sides apart in height, the right one up and the left one down when the
    // arrow runs to the right, the reverse when it runs to the left, so that the slanted middle
    // does not get thin.
    const double t = e < s ? -l / 4 : l / 4;
    // At a height of 150 the head takes the lowest 40, the shaft's middle lies at 95, halfway up
    // the rest, and the curves' control heights are about 77 and 113.
    const double y1 = (h + 2 * l) / 2;
    const double y2 = 2 * l + (h - 2 * l) / 3;
    const double y3 = 2 * l + 2 * (h - 2 * l) / 3;
    // Drawn from the tip on the bottom edge up the shaft's right side to the top edge and back
    // down its left side; heights count from the bottom.
    const auto at = [h](double x, double y) { return QPointF(x, h - y); };
    QPainterPath path(at(e, 0));
    path.lineTo(at(e + 1.5 * l, 2 * l));
    path.lineTo(at(e + 0.5 * l, 2 * l));
    path.cubicTo(at(e + 0.5 * l, y2 + t), at(e + 0.5 * l, y2 + t), at(m + 0.5 * l, y1 + t));
    path.cubicTo(at(s + 0.5 * l, y3 + t), at(s + 0.5 * l, y3 + t), at(s + 0.5 * l, h));
    path.lineTo(at(s - 0.5 * l, h));
    path.cubicTo(at(s - 0.5 * l, y3 - t), at(s - 0.5 * l, y3 - t), at(m - 0.5 * l, y1 - t));
    path.cubicTo(at(e - 0.5 * l, y2 - t), at(e - 0.5 * l, y2 - t), at(e - 0.5 * l, 2 * l));
    path.lineTo(at(e - 1.5 * l, 2 * l));
    path.closeSubpath();
    return path;
}

QList<QPainterPath> VLMergeViewMergeProcessView::paths() const
{
    QList<QPainterPath> paths;
    const qsizetype count = m_items.size();
    // The arrows land side by side in a band at the middle.
    const float step = count > 1 ? float(LandingWidthFactor) / float(count - 1) : 0.0F;
    for (qsizetype index = 0; index < count; ++index) {
        // Two arrows land at 0.425 and 0.575, a third between them at 0.5; a lone one needs its
        // own case, as the formula would put it at 0.425.
        const double landing =
            count == 1 ? 0.5 : 0.5 - LandingWidthFactor * 0.5 + double(index) * double(step);
        paths.append(arrow(float(m_items.at(index)), landing));
    }
    return paths;
}

VLMergeViewIndexSet VLMergeViewMergeProcessView::choiceForClickAt(const QPointF& point) const
{
    const QList<QPainterPath> shapes = paths();
    VLMergeViewIndexSet hit;
    for (int index = 0; index < int(shapes.size()); ++index)
        if (shapes.at(index).contains(point))
            hit.insert(index);
    VLMergeViewIndexSet choice;
    if (hit.empty())
        return choice;
    // A hit arrow enters the choice only if it is not chosen yet, which is how a second click
    // un-chooses it. With {0} chosen, a click on arrow 1 alone gives {1}, or {0, 1} with
    // multi-selection.
    for (int index : hit)
        if (!m_selected.count(index))
            choice.insert(index);
    if (m_allowMultiSelection)
        for (int index : m_selected)
            if (!hit.count(index))
                choice.insert(index);
    return choice;
}

void VLMergeViewMergeProcessView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QPainterPath> shapes = paths();
    const QPalette& colors = palette();
    QPen dashed(colors.color(QPalette::Mid), 2, Qt::CustomDashLine);
    dashed.setDashPattern({2.5, 1.5}); // 5 on and 3 off at a width of 2
    // The chosen arrows are drawn last, over the others.
    for (int index = 0; index < int(shapes.size()); ++index) {
        if (m_selected.count(index))
            continue;
        painter.fillPath(shapes.at(index), colors.color(QPalette::Midlight));
        painter.strokePath(shapes.at(index), dashed);
    }
    for (int index : m_selected) {
        // The selection and the items are set separately, so an index may have no arrow; it is
        // skipped rather than read out of range.
        if (index < 0 || index >= int(shapes.size()))
            continue;
        painter.fillPath(shapes.at(index), colors.color(QPalette::Highlight));
        painter.strokePath(shapes.at(index), QPen(colors.color(QPalette::Highlight).darker(130), 1));
    }
}

void VLMergeViewMergeProcessView::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT choiceRequested(choiceForClickAt(event->position()));
    event->accept();
}
