#pragma once

#include "ZODivDiffChunk.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

class VLDiffChunkLineNumbersViewDelegate;

// The gutter left of a chunk's text: one column of line numbers per compared file, each number
// beside its line. A selectable gutter selects changed lines by click, drag and Shift-click.
class VLDiffChunkLineNumbersView : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype notFound = std::numeric_limits<qsizetype>::max();

    explicit VLDiffChunkLineNumbersView(QWidget* parent = nullptr);

    void setDelegate(VLDiffChunkLineNumbersViewDelegate* delegate) { m_delegate = delegate; }
    void setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk) { m_diffChunk = diffChunk; }
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    // Clears selection and rectangles and recomputes the columns.
    void reloadView();
    void configureViewStyles();
    void clearLineToRectMapping() { m_lineToRect.clear(); }

    static QSizeF minimumColumnSizeWithDiffChunk(const ZODivDiffChunk& diffChunk);
    static QSizeF minimumSizeWithDiffChunk(const ZODivDiffChunk& diffChunk);

    qsizetype lineIndexAtPoint(const QPointF& point);
    QRectF drawingRectForLineAtIndex(qsizetype index);

    QSet<qsizetype> lineSelection() const { return m_selectedLineIndexes; }
    // Neither redraws nor tells the delegate.
    void setLineSelection(const QSet<qsizetype>& selection) { m_selectedLineIndexes = selection; }
    void selectLinesInRange(qsizetype location, qsizetype length);
    void deselectLinesInRange(qsizetype location, qsizetype length);
    void clearLineSelection();
    void highlightLineAtIndex(qsizetype index);
    qsizetype highlightedLineIndex() const { return m_highlightedLineIndex; }
    // The line the pointer last clicked or dragged to; notFound before any.
    qsizetype lastChosenLineIndex() const { return m_lastChosenLineIndex; }
    // The line the keyboard is on, outlined with the text's part of it; notFound for none.
    void setCursorLineIndex(qsizetype index);

    bool isLineAtIndexSelectable(qsizetype index) const;
    bool isLineAtIndexSelected(qsizetype index) const { return m_selectedLineIndexes.contains(index); }
    // Labelled by line type: an old number for deleted and unchanged lines ("-" before a
    // deleted one's), a new number for added ("+") and unchanged lines; none where the line is not
    // in that file.
    QString lineNumberLabelForLineAtIndex(qsizetype index, qsizetype column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The first line whose rectangle ends below y; the number of lines when none does.
    qsizetype firstLineIndexEndingBelow(qreal y);

    VLDiffChunkLineNumbersViewDelegate* m_delegate = nullptr;
    std::optional<ZODivDiffChunk> m_diffChunk;
    bool m_selectable = false;
    QHash<qsizetype, QRectF> m_lineToRect;
    QSizeF m_columnSize;
    qsizetype m_numberOfColumns = 0;
    int m_lineSelectionMode = 0; // 0 no drag, 1 the drag selects, 2 the drag deselects
    qsizetype m_lastClickedLineIndex = notFound;
    qsizetype m_draggingStartLineIndex = notFound;
    qsizetype m_lastChosenLineIndex = notFound;
    qsizetype m_highlightedLineIndex = notFound;
    qsizetype m_cursorLineIndex = notFound;
    QSet<qsizetype> m_selectedLineIndexes;
    QFont m_font;
    QColor m_textColor;
    QColor m_borderColor;
    QColor m_selectedBackgroundColor;
    QColor m_selectedTextColor;
    QColor m_highlightedBackgroundColor;
    QColor m_highlightedTextColor;
    QColor m_highlightedBorderColor;
    QSizeF m_textInset;
    qreal m_borderWidth = 1;
};
