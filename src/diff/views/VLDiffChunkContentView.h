#pragma once

#include "VLDiffLineBreaker.h"
#include "ZODivDiffChunk.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextLayout>
#include <QWidget>
#include <optional>
#include <vector>

// The text of one chunk: added and deleted lines filled, blocks of changed lines bordered, the
// changed words of paired lines tinted, no-newline marks dimmed, lines chosen for staging in
// their own colours. The n-th line of the text is the n-th line of the chunk. Only the lines in
// view are laid out, word-compared and painted; the others keep no more than their top, so that
// a chunk of hundreds of thousands of lines shows at once.
class VLDiffChunkContentView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffChunkContentView(QWidget* parent = nullptr);

    const std::optional<ZODivDiffChunk>& diffChunk() const { return m_diffChunk; }
    // Shown by the next reloadView.
    void setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk)
    {
        m_diffChunk = diffChunk;
        m_heightsForWidth.clear();
        m_tops.clear();
        m_shownStarts.clear();
        m_laidOutWidth = -1;
    }
    // Rebuilds text, tints and geometry from the chunk and the styles; clears the selection.
    void reloadView();
    void configureViewStyles();

    // The height the chunk's text takes at that view width, without a view.
    static qreal heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);

    // The text as shown; its lines are the chunk's lines.
    QString content() const;
    // Start and length of the line in content(), without its line break; (0, 0) past the end.
    QPair<qsizetype, qsizetype> characterRangeForLineAtIndex(qsizetype index) const;
    // The line's rectangle, wrapped lines included, across the whole width.
    QRectF drawingRectForLineAtIndex(qsizetype index) const;
    qsizetype numberOfLines() const { return m_diffChunk ? m_diffChunk->lines().size() : 0; }
    // The tinted UTF-16 ranges of a line, in its text.
    QList<QTextLayout::FormatRange> tintsForLineAtIndex(qsizetype index) const;

    void selectLinesAtIndexes(const QSet<qsizetype>& indexes);
    void deselectLinesAtIndexes(const QSet<qsizetype>& indexes);
    void setSelectedLines(const QSet<qsizetype>& indexes);
    void clearLineSelection();
    QSet<qsizetype> selectedLines() const { return m_selectedLineIndexes; }
    bool isSelectedLineAtIndex(qsizetype index) const { return m_selectedLineIndexes.contains(index); }
    // The line the keyboard is on, outlined with the gutter's part of it; -1 for none.
    qsizetype cursorLineIndex() const { return m_cursorLineIndex; }
    void setCursorLineIndex(qsizetype index);

    // The text chosen with the pointer, as start and length in content(); (0, 0) for none.
    QPair<qsizetype, qsizetype> selectedTextRange() const;
    void setSelectedTextRange(qsizetype start, qsizetype length);
    // The chosen text with each line's whole text where the line is chosen whole, so a line
    // shown cut or with marks copies as it is.
    QString selectedText() const;
    // Puts the chosen text on the clipboard.
    void copy();
    // The offset in content() nearest to the point.
    qsizetype characterOffsetAtPoint(const QPointF& point) const;

    bool lineAtIndexNeedsToDrawTopBorder(qsizetype index) const;
    bool lineAtIndexNeedsToDrawBottomBorder(qsizetype index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Lines laid out to measure a chunk, at most: past them a line that is not measured by counting
    // keeps an estimated height until it is shown, so that a chunk of hundreds of thousands of
    // tab-indented lines is measured at once.
    static constexpr qsizetype maximumNumberOfMeasuringLayouts = 2000;
    static constexpr qreal changedTextSectionBorderWidth = 1;
    static constexpr qreal cursorOutlineWidth = 2;

Q_SIGNALS:
    // A line shown for the first time took another height than its estimate.
    void heightDidChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void pairLines();
    void makeTintsOfLineAtIndex(qsizetype index);
    void layoutLines(qreal width);
    // The text's height; with tops, the top of each line and the height last, and with
    // isEstimated, whether each line's height is only an estimate.
    static qreal measureLines(const ZODivDiffChunk& diffChunk, const VLDiffLineBreaker& breaker,
                              bool showsCarriageReturnEndings, const QHash<qsizetype, qsizetype>& shownStarts,
                              qreal textWidth, std::vector<qreal>* tops, std::vector<bool>* isEstimated);
    // Lays out the lines in [top, bottom] whose height is an estimate and moves the lines below
    // by what they differ; true when the text's height changed.
    bool measureEstimatedLinesBetween(qreal top, qreal bottom);
    VLDiffLineBreaker::ShownLine shownLineAtIndex(qsizetype index) const;
    qsizetype shownLengthOfLineAtIndex(qsizetype index) const;
    // Where each line starts in content(), one more for the end; made when first asked for.
    const std::vector<qsizetype>& lineStarts() const;
    qreal topOfLineAtIndex(qsizetype index) const { return m_tops[size_t(index)]; }
    qreal heightOfLineAtIndex(qsizetype index) const
    {
        return m_tops[size_t(index) + 1] - m_tops[size_t(index)];
    }
    void drawBackgroundForLineAtIndex(QPainter& painter, qsizetype index) const;
    qsizetype lineIndexAtY(qreal y) const;
    // The chosen part of a line, in its text.
    std::optional<QTextLayout::FormatRange> textSelectionInLineAtIndex(qsizetype index) const;

    std::optional<ZODivDiffChunk> m_diffChunk;
    VLDiffLineBreaker m_breaker;
    bool m_showsCarriageReturnEndings = false;
    // The top of every line at the laid-out width, and the text's height last.
    std::vector<qreal> m_tops;
    std::vector<bool> m_isEstimatedLine;
    qreal m_laidOutWidth = -1;
    mutable std::vector<qsizetype> m_lineStarts;
    // Both lines of each inline-diff pair, each to the other; their tints are made when first
    // shown or asked for, for both lines of the pair.
    QHash<qsizetype, qsizetype> m_pairedIndexes;
    // The long lines shown from a later character than their first, by index.
    QHash<qsizetype, qsizetype> m_shownStarts;
    QHash<qsizetype, QList<QTextLayout::FormatRange>> m_tints;
    // Layouts ask for the height at a width again and again while they settle: the text of a long
    // chunk is measured once per width, until the chunk or the styles change.
    mutable QHash<int, int> m_heightsForWidth;
    QSet<qsizetype> m_selectedLineIndexes;
    qsizetype m_selectionAnchor = 0;
    qsizetype m_selectionPosition = 0;
    qsizetype m_cursorLineIndex = -1;
    QFont m_font;
    QTextOption m_paragraphStyle;
    QColor m_textColor;
    QColor m_lightTextColor;
    QColor m_addedLineBackgroundColor;
    QColor m_deletedLineBackgroundColor;
    QColor m_addedLineBorderColor;
    QColor m_deletedLineBorderColor;
    QColor m_selectedAddedLineTextColor;
    QColor m_selectedDeletedLineTextColor;
    QColor m_textSelectionBackgroundColor;
    QColor m_textSelectionTextColor;
};
