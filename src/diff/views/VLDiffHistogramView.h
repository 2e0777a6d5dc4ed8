#pragma once

#include "VLDiffHistogram.h"

#include <QWidget>
#include <optional>

// A five-block bar of added (green) against deleted (red) lines, grey where nothing changed.
class VLDiffHistogramView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffHistogramView(QWidget* parent = nullptr);

    void setLinesAdded(quint64 linesAdded);
    void setLinesDeleted(quint64 linesDeleted);
    const VLDiffHistogram& diffHistogram();

    QRectF drawingRectForBlockAtIndex(int index) const;
    QColor colorForBlockAtIndex(int index);
    // Five 8-point blocks, each followed by a 1-point gap, inside a 1-point inset: 47 by 10.
    static QSize defaultSize();
    QSize sizeHint() const override { return defaultSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint64 m_linesAdded = 0;
    quint64 m_linesDeleted = 0;
    std::optional<VLDiffHistogram> m_diffHistogram;
};
