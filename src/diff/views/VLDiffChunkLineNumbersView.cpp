/*
 * Draws the gutter beside a chunk's text, with one column of line numbers per comparison, and lets
 * the pointer choose lines in it. The rectangle of a line comes from the delegate, so that rows
 * match the text however it wraps, and is cached by index; hit testing and painting both search
 * these rectangles. Presses and drags change the selection through selectLinesInRange and
 * deselectLinesInRange, which report each step to the delegate, and the release reports the whole
 * selection. Call reloadView after the chunk or the styles change, since it drops the cached
 * rectangles and the selection and measures the columns again.
 */
#include "VLDiffChunkLineNumbersView.h"

#include "VLDiffChunkContentView.h"
#include "VLDiffChunkLineNumbersViewDelegate.h"
#include "VLDiffViewStyles.h"
#include "VLHashedContent.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

VLDiffViewStyles& styles()
{
    return VLViewStyles::repository().diff();
}

} // namespace

VLDiffChunkLineNumbersView::VLDiffChunkLineNumbersView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    configureViewStyles();
}

void VLDiffChunkLineNumbersView::setSelectable(bool selectable)
{
    m_selectable = selectable;
    // Highlighting the line under the pointer needs move events while no button is down, which Qt
    // sends just with mouse tracking on.
    setMouseTracking(selectable);
    if (!selectable) {
        m_highlightedLineIndex = notFound;
        unsetCursor();
    }
}

// Painting uses these copies, while the measuring functions read the styles directly. After a
// style change both have to be renewed together, as reloadView does, or the numbers would be drawn
// in one font and the columns sized for another.
void VLDiffChunkLineNumbersView::configureViewStyles()
{
    const VLDiffViewStyles& diffStyles = styles();
    m_font = diffStyles.defaultFont;
    m_textColor = diffStyles.lineNumberColumnTextColor;
    m_borderColor = diffStyles.lineNumberColumnBorderColor;
    m_selectedBackgroundColor = diffStyles.selectedLineNumberColumnBackgroundColor;
    m_selectedTextColor = diffStyles.selectedLineNumberColumnTextColor;
    m_highlightedBackgroundColor = diffStyles.highlightedLineNumberColumnBackgroundColor;
    m_highlightedTextColor = diffStyles.highlightedLineNumberColumnTextColor;
    m_highlightedBorderColor = diffStyles.highlightedLineNumberColumnBorderColor;
    m_textInset = diffStyles.lineNumberColumnTextInset;
    m_borderWidth = diffStyles.lineNumberColumnBorderWidth;
}

// The old rectangles and line indexes belong to the previous chunk and would point at the wrong
// lines of the new one. The delegate is not told that the selection was emptied.
void VLDiffChunkLineNumbersView::reloadView()
{
    m_lineToRect.clear();
    m_selectedLineIndexes.clear();
    m_columnSize = m_diffChunk ? minimumColumnSizeWithDiffChunk(*m_diffChunk) : QSizeF();
    m_numberOfColumns = m_diffChunk ? VLHashedContent::numberOfComparisons(*m_diffChunk) : 0;
    configureViewStyles();
    // The horizontal policy is fixed, so the layout has to ask for the size hint again to follow a
    // wider or narrower column.
    updateGeometry();
    update();
}

// Sizes a column for the chunk's largest line number. With an inset of 4, a spacing of 2, a label
// 30.4 wide and a border of 1, the width is 8 + 2 + 30.4 + 1 = 41.4, rounded up to 42. Whole
// pixels keep the borders sharp and lose nothing when sizeHint converts to int.
QSizeF VLDiffChunkLineNumbersView::minimumColumnSizeWithDiffChunk(const ZODivDiffChunk& diffChunk)
{
    const VLDiffViewStyles& diffStyles = styles();
    const QFontMetricsF metrics(diffStyles.defaultFont);
    // With its sign, so that "+" and "-" labels fit too.
    const QString label = QStringLiteral("+%1").arg(VLHashedContent::largestLineNumber(diffChunk));
    const QSizeF inset = diffStyles.lineNumberColumnTextInset;
    return QSizeF(std::ceil(2 * inset.width() + diffStyles.lineNumberColumnAdditionalTextSpacing +
                            metrics.horizontalAdvance(label) + diffStyles.lineNumberColumnBorderWidth),
                  std::ceil(2 * inset.height() + metrics.height()));
}

QSizeF VLDiffChunkLineNumbersView::minimumSizeWithDiffChunk(const ZODivDiffChunk& diffChunk)
{
    const QSizeF column = minimumColumnSizeWithDiffChunk(diffChunk);
    return QSizeF(column.width() * qreal(VLHashedContent::numberOfComparisons(diffChunk)), column.height());
}

QSize VLDiffChunkLineNumbersView::sizeHint() const
{
    return QSize(int(m_columnSize.width() * qreal(m_numberOfColumns)), int(m_columnSize.height()));
}

// The delegate decides the top and height; left and width are replaced so that the rectangle spans
// all number columns. A cached rectangle is returned without asking again, so the cache has to be
// emptied when lines move or change height. Without a delegate the empty result is not cached, and
// a delegate set later is still asked.
QRectF VLDiffChunkLineNumbersView::drawingRectForLineAtIndex(qsizetype index)
{
    const auto cached = m_lineToRect.constFind(index);
    if (cached != m_lineToRect.constEnd())
        return *cached;
    if (!m_delegate)
        return {};
    QRectF rect = m_delegate->diffChunkLineNumbersViewDrawingRectForLineContentAtIndex(this, index);
    // setLeft moves the left edge and keeps the right one, which changes the width, so the width
    // is set after it.
    rect.setLeft(0);
    rect.setWidth(m_columnSize.width() * qreal(m_numberOfColumns));
    m_lineToRect.insert(index, rect);
    return rect;
}

qsizetype VLDiffChunkLineNumbersView::firstLineIndexEndingBelow(qreal y)
{
    // The lines stack downwards: a chunk of hundreds of thousands of lines is searched, not walked.
    qsizetype low = 0;
    qsizetype high = m_diffChunk ? m_diffChunk->lines().size() : 0;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (drawingRectForLineAtIndex(middle).bottom() <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype VLDiffChunkLineNumbersView::lineIndexAtPoint(const QPointF& point)
{
    if (!m_diffChunk)
        return notFound;
    const qsizetype index = firstLineIndexEndingBelow(point.y());
    if (index >= m_diffChunk->lines().size())
        return notFound;
    const QRectF rect = drawingRectForLineAtIndex(index);
    // Right and bottom edges are excluded, so a point on the edge between two lines belongs to the
    // lower one. The test against the top rejects points above the first line, for which the
    // search still gives an index.
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
                   point.y() < rect.bottom()
               ? index
               : notFound;
}

// Context lines and no-newline marks cannot be chosen. An index outside the chunk gives false, so
// callers need not check the result of a hit test first.
bool VLDiffChunkLineNumbersView::isLineAtIndexSelectable(qsizetype index) const
{
    return m_diffChunk && index >= 0 && index < m_diffChunk->lines().size() &&
           !m_diffChunk->lines()[index].isContextLine() &&
           !m_diffChunk->lines()[index].isNoNewlineAtEndOfFileLine();
}

void VLDiffChunkLineNumbersView::selectLinesInRange(qsizetype location, qsizetype length)
{
    QSet<qsizetype> selected;
    for (qsizetype index = location; index < location + length; ++index) {
        if (isLineAtIndexSelectable(index))
            selected.insert(index);
    }
    m_selectedLineIndexes.unite(selected);
    update();
    if (m_delegate)
        m_delegate->diffChunkLineNumbersViewDidSelectLinesAtIndexes(this, selected);
}

// The counterpart of selectLinesInRange: the delegate is given the selectable lines of the range,
// whether or not they were selected.
void VLDiffChunkLineNumbersView::deselectLinesInRange(qsizetype location, qsizetype length)
{
    QSet<qsizetype> deselected;
    for (qsizetype index = location; index < location + length; ++index) {
        if (isLineAtIndexSelectable(index))
            deselected.insert(index);
    }
    m_selectedLineIndexes.subtract(deselected);
    update();
    if (m_delegate)
        m_delegate->diffChunkLineNumbersViewDidDeselectLinesAtIndexes(this, deselected);
}

// Unlike the range methods, this does not notify the delegate.
void VLDiffChunkLineNumbersView::clearLineSelection()
{
    m_selectedLineIndexes.clear();
    update();
}

void VLDiffChunkLineNumbersView::setCursorLineIndex(qsizetype index)
{
    if (index == m_cursorLineIndex)
        return;
    m_cursorLineIndex = index;
    update();
}

// Any index may be stored here, including one that cannot be chosen; the cursor shape and the
// painting check that for themselves.
void VLDiffChunkLineNumbersView::highlightLineAtIndex(qsizetype index)
{
    if (!m_selectable || index == m_highlightedLineIndex)
        return;
    m_highlightedLineIndex = index;
    if (isLineAtIndexSelectable(index))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

// The last column is the new side, the ones before it old sides. A deleted line numbered (12, 0)
// reads "-12" and blank, an added one (0, 15) blank and "+15", a context line (12, 15) "12" and
// "15". Zero stands for no number on that side, and value() also gives zero for a column the line
// does not have.
QString VLDiffChunkLineNumbersView::lineNumberLabelForLineAtIndex(qsizetype index, qsizetype column) const
{
    if (!m_diffChunk || index < 0 || index >= m_diffChunk->lines().size())
        return {};
    const ZODivDiffChunkLine& line = m_diffChunk->lines()[index];
    const qint64 number = line.lineNumbers().value(column);
    if (number == 0 || line.isNoNewlineAtEndOfFileLine())
        return {};
    const bool isNewColumn = column == line.lineNumbers().size() - 1;
    if (line.isDeletedLine() && !isNewColumn)
        return QStringLiteral("-%1").arg(number);
    if (line.isAddedLine() && isNewColumn)
        return QStringLiteral("+%1").arg(number);
    return QString::number(number);
}

void VLDiffChunkLineNumbersView::mousePressEvent(QMouseEvent* event)
{
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const qsizetype line = lineIndexAtPoint(event->position());
    if (!isLineAtIndexSelectable(line))
        return;
    m_lastChosenLineIndex = line;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Without an earlier click to extend from, the range starts at the lowest selected line of
        // the chunk, or at its first line when nothing is selected.
        if (m_lastClickedLineIndex == notFound)
            m_lastClickedLineIndex =
                m_selectedLineIndexes.isEmpty()
                    ? 0
                    : *std::max_element(m_selectedLineIndexes.begin(), m_selectedLineIndexes.end());
        const qsizetype anchor = m_lastClickedLineIndex;
        // The anchor may lie on either side: from 9 to a press on 4 this selects 6 lines starting
        // at 4. It is kept, so a further Shift-press extends from the same line.
        selectLinesInRange(qMin(anchor, line), qAbs(anchor - line) + 1);
        return;
    }
    m_draggingStartLineIndex = line;
    // The pressed line decides what the whole drag does: mode 2 deselects, mode 1 selects, and 0
    // means that no drag is under way.
    if (isLineAtIndexSelected(line)) {
        m_lineSelectionMode = 2;
        deselectLinesInRange(line, 1);
        // A line just deselected is no anchor for a later Shift-press.
        m_lastClickedLineIndex = notFound;
    } else {
        m_lineSelectionMode = 1;
        selectLinesInRange(line, 1);
        m_lastClickedLineIndex = line;
    }
}

void VLDiffChunkLineNumbersView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selectable)
        return QWidget::mouseMoveEvent(event);
    const qsizetype line = lineIndexAtPoint(event->position());
    highlightLineAtIndex(line);
    if (!(event->buttons() & Qt::LeftButton) || !isLineAtIndexSelectable(line))
        return;
    // A press on a line that cannot be chosen leaves the mode at 0; the drag then starts at the
    // first selectable line it reaches, whose state sets the mode.
    if (m_lineSelectionMode == 0) {
        m_lineSelectionMode = isLineAtIndexSelected(line) ? 2 : 1;
        m_draggingStartLineIndex = line;
    }
    m_lastChosenLineIndex = line;
    // The range runs from the start of the drag, not from the previous event, so lines the pointer
    // skipped in a fast move are included. From 7 up to 3 it is 5 lines starting at 3.
    const qsizetype start = m_draggingStartLineIndex;
    if (m_lineSelectionMode == 1)
        selectLinesInRange(qMin(start, line), qAbs(start - line) + 1);
    else
        deselectLinesInRange(qMin(start, line), qAbs(start - line) + 1);
}

void VLDiffChunkLineNumbersView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_lineSelectionMode = 0;
    m_draggingStartLineIndex = notFound;
    // Sent once the button is up, even if the selection is the same as before, with all selected
    // lines rather than the last change.
    if (m_delegate)
        m_delegate->diffChunkLineNumbersViewDidChangeLineSelection(this, m_selectedLineIndexes);
}

void VLDiffChunkLineNumbersView::leaveEvent(QEvent* event)
{
    highlightLineAtIndex(notFound);
    QWidget::leaveEvent(event);
}

void VLDiffChunkLineNumbersView::paintEvent(QPaintEvent* event)
{
    if (!m_diffChunk)
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Each border takes the right edge of its column: with columns 42 wide and a border of 1 they
    // lie at x = 41 and 83. The line fills below are narrower by the border, so they do not cover
    // it.
    for (qsizetype column = 1; column <= m_numberOfColumns; ++column)
        painter.fillRect(QRectF(qreal(column) * m_columnSize.width() - m_borderWidth, exposed.top(),
                                m_borderWidth, exposed.height()),
                         m_borderColor);
    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font);
    for (qsizetype index = firstLineIndexEndingBelow(exposed.top() - 1); index < m_diffChunk->lines().size();
         ++index) {
        const QRectF rect = drawingRectForLineAtIndex(index);
        if (rect.isNull())
            continue;
        if (rect.bottom() < exposed.top())
            continue;
        // Lines stack downwards, so the rest lie below the exposed part too.
        if (rect.top() > exposed.bottom())
            break;
        const bool isHighlighted = index == m_highlightedLineIndex && isLineAtIndexSelectable(index);
        const bool isSelected = isLineAtIndexSelected(index);
        for (qsizetype column = 0; column < m_numberOfColumns; ++column) {
            const QRectF columnRect(rect.left() + qreal(column) * m_columnSize.width(), rect.top(),
                                    m_columnSize.width() - m_borderWidth, rect.height());
            if (isSelected) {
                painter.fillRect(columnRect, m_selectedBackgroundColor);
            } else if (isHighlighted) {
                // White goes beneath, so a translucent highlight colour blends with white and not
                // with what is behind the gutter. The fill then leaves out the top and bottom
                // pixel rows, which hold the border.
                painter.fillRect(columnRect, Qt::white);
                painter.fillRect(QRectF(columnRect.left(), columnRect.top(), columnRect.width(), 1),
                                 m_highlightedBorderColor);
                painter.fillRect(QRectF(columnRect.left(), columnRect.bottom() - 1, columnRect.width(), 1),
                                 m_highlightedBorderColor);
                painter.fillRect(columnRect.adjusted(0, 1, 0, -1), m_highlightedBackgroundColor);
            }
            const QString label = lineNumberLabelForLineAtIndex(index, column);
            if (label.isEmpty())
                continue;
            painter.setPen(isHighlighted ? m_highlightedTextColor
                           : isSelected  ? m_selectedTextColor
                                         : m_textColor);
            // Beside the last fragment of a wrapped line.
            const qreal height = metrics.height();
            // Placed up from the bottom of the row: for a row from 100 to 160, a font height of 18
            // and an inset of 1, the text starts at 141.
            const QRectF textRect(columnRect.left() + m_textInset.width(),
                                  columnRect.bottom() - height - m_textInset.height(),
                                  columnRect.width() - 2 * m_textInset.width(), height);
            painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, label);
        }
    }
    if (m_cursorLineIndex != notFound) {
        // Open towards the text, which draws the rest of the outline; on a chosen line's fill,
        // itself of the highlight's colour, it takes that of the numbers there.
        const QRectF line = drawingRectForLineAtIndex(m_cursorLineIndex);
        const QColor color = isLineAtIndexSelected(m_cursorLineIndex) ? m_selectedTextColor
                                                                      : palette().color(QPalette::Highlight);
        // Shares its width with the text view, so that the two parts of the outline meet evenly.
        const qreal w = VLDiffChunkContentView::cursorOutlineWidth;
        painter.fillRect(QRectF(line.left(), line.top(), line.width(), w), color);
        painter.fillRect(QRectF(line.left(), line.bottom() - w, line.width(), w), color);
        painter.fillRect(QRectF(line.left(), line.top(), w, line.height()), color);
    }
}
