#pragma once

#include "VLMergeViewSelectionController.h"

#include <QList>
#include <QPainterPath>
#include <QWidget>

// The arrows of the merge view, one from each source box down to the result: a chosen source's
// arrow is filled, the others dashed. A click on an arrow asks to choose it (alone, or besides the
// chosen ones with multi-selection), on a chosen one to un-choose it, beside all of them to clear
// the choice; the merge view decides and passes the accepted choice back. Hits are tested on the
// painted shapes.
class VLMergeViewMergeProcessView : public QWidget {
    Q_OBJECT
public:
    explicit VLMergeViewMergeProcessView(QWidget* parent = nullptr);

    // Per source, where its arrow starts, as a fraction of the width.
    void setItems(QList<double> items) { m_items = std::move(items); }
    const VLMergeViewIndexSet& selectedIndices() const { return m_selected; }
    void setSelectedIndices(const VLMergeViewIndexSet& indices);
    void setAllowMultiSelection(bool allow) { m_allowMultiSelection = allow; }
    // The arrows' shapes at the current size, in item order.
    QList<QPainterPath> paths() const;
    // The choice a click at the point asks for.
    VLMergeViewIndexSet choiceForClickAt(const QPointF& point) const;

    QSize sizeHint() const override { return {150, 150}; }
    QSize minimumSizeHint() const override { return {150, 80}; }

Q_SIGNALS:
    void choiceRequested(const VLMergeViewIndexSet& indices);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    static constexpr double LineWidth = 20;
    static constexpr double LandingWidthFactor = 0.15;
    QPainterPath arrow(double startFraction, double endFraction) const;

    QList<double> m_items;
    VLMergeViewIndexSet m_selected;
    bool m_allowMultiSelection = false;
};
