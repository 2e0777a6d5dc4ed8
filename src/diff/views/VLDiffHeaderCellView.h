#pragma once

#include "ZODivDiff.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class VLDiffHistogramView;
class VLDiffStatsChangedLinesLabel;

// The file's header row: its path and summary, the count of changed lines with its bar; for a
// diff past the size limit, a note and a button that loads it whole.
class VLDiffHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffHeaderCellView(QWidget* parent = nullptr);

    void setDiff(const ZODivDiff& diff);
    void setShowDiffHandler(std::function<void()> handler) { m_showDiffHandler = std::move(handler); }
    QString summaryText() const;
    QPushButton* showDiffButton() const { return m_showDiffButton; }
    VLDiffHistogramView* histogramView() const { return m_histogramView; }
    VLDiffStatsChangedLinesLabel* changedLinesLabel() const { return m_changedLinesLabel; }

    static QSizeF sizeWithDiff(const ZODivDiff& diff, qreal maxWidth);
    // No height of its own: its row is sizeWithDiff() tall at the row's width. The wrapped label's
    // hints, taken at a width of its choosing, made a long summary's row taller than its lines.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    static QString textForDiff(const ZODivDiff& diff);
    static QString changedLinesTextForDiff(const ZODivDiff& diff);
    // The width the count and the bar take beside the text; 0 without changed lines.
    static qreal statsWidthForDiff(const ZODivDiff& diff);

    QLabel* m_label;
    QPushButton* m_showDiffButton;
    VLDiffStatsChangedLinesLabel* m_changedLinesLabel;
    VLDiffHistogramView* m_histogramView;
    std::function<void()> m_showDiffHandler;
};
