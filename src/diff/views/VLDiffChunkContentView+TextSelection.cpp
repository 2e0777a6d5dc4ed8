/*
 * Lets the user select text in the view with the mouse and copy it. A selection is two offsets
 * into the shown text, where one character stands for the break between lines: the anchor, set by
 * a press, and the position, moved by a drag. Painting asks textSelectionInLineAtIndex() for the
 * part within a line, while selectedText() turns the offsets back into the line's own characters.
 * Hit testing lays the line out anew, at the text width it is painted with.
 */
#include "VLDiffChunkContentView.h"

#include "VLDiffLineBreaker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>

QPair<qsizetype, qsizetype> VLDiffChunkContentView::selectedTextRange() const
{
    const qsizetype start = std::min(m_selectionAnchor, m_selectionPosition);
    return {start, std::max(m_selectionAnchor, m_selectionPosition) - start};
}

void VLDiffChunkContentView::setSelectedTextRange(qsizetype start, qsizetype length)
{
    // Without lines there is no last start to count from. For shown lines of 2 and 1 characters
    // the starts are 0, 3, 5, so the text ends at 4 and a longer range is cut there.
    const qsizetype end = numberOfLines() == 0 ? 0 : lineStarts().back() - 1;
    m_selectionAnchor = std::clamp<qsizetype>(start, 0, end);
    m_selectionPosition = std::clamp<qsizetype>(start + length, 0, end);
    update();
}

QString VLDiffChunkContentView::selectedText() const
{
    const auto [start, length] = selectedTextRange();
    if (length == 0 || !m_diffChunk)
        return {};
    const std::vector<qsizetype>& starts = lineStarts();
    QStringList parts;
    // From the line that holds the start; a line starts one past the line break before it.
    for (auto index =
             qsizetype(std::upper_bound(starts.begin(), starts.end() - 1, start) - starts.begin()) - 1;
         index < numberOfLines(); ++index) {
        const qsizetype lineStart = starts[size_t(index)];
        const qsizetype end = starts[size_t(index) + 1] - 1;
        const qsizetype from = std::max(start, lineStart);
        const qsizetype to = std::min(start + length, end);
        // An equal from and to still adds a part: with starts 0, 3, 5, the range 0 to 3 touches
        // the second line at 3, and that part makes the join end in a line break.
        if (from > to)
            break;
        // The line's own characters: a mark copies as the character it stands for, a note not at all.
        const QString& text = m_diffChunk->lines()[index].content();
        const bool isWhole = from == lineStart && to == end;
        if (isWhole) {
            parts.append(text);
            continue;
        }
        // The range counts shown characters, so both ends are mapped to the content's own before
        // the cut.
        const VLDiffLineBreaker::ShownLine shown = shownLineAtIndex(index);
        const qsizetype first = shown.lineOffset(from - lineStart);
        parts.append(text.mid(first, shown.lineOffset(to - lineStart, true) - first));
    }
    return parts.join(QLatin1Char('\n'));
}

void VLDiffChunkContentView::copy()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

qsizetype VLDiffChunkContentView::characterOffsetAtPoint(const QPointF& point) const
{
    if (numberOfLines() == 0)
        return 0;
    const_cast<VLDiffChunkContentView*>(this)->layoutLines(width());
    const qsizetype index = std::min(lineIndexAtY(point.y()), numberOfLines() - 1);
    const qsizetype start = lineStarts()[size_t(index)];
    const qreal top = topOfLineAtIndex(index);
    if (point.y() >= top + heightOfLineAtIndex(index))
        return lineStarts()[size_t(index) + 1] - 1;
    QTextLayout layout(shownLineAtIndex(index).text);
    m_breaker.layout(layout, width() - 2 * VLDiffLineBreaker::horizontalInset);
    const qreal y = std::max<qreal>(0, point.y() - top);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        if (y < textLine.y() + textLine.height() || i == layout.lineCount() - 1)
            return start + textLine.xToCursor(point.x() - VLDiffLineBreaker::horizontalInset);
    }
    return start;
}

std::optional<QTextLayout::FormatRange>
VLDiffChunkContentView::textSelectionInLineAtIndex(qsizetype index) const
{
    const auto [start, length] = selectedTextRange();
    if (length == 0)
        return std::nullopt;
    const qsizetype lineStart = lineStarts()[size_t(index)];
    const qsizetype from = std::max(start, lineStart);
    // The line break is left out, so an empty line, or one touched just at its end, gives no
    // range.
    const qsizetype to = std::min(start + length, lineStarts()[size_t(index) + 1] - 1);
    if (from >= to)
        return std::nullopt;
    QTextCharFormat format;
    format.setBackground(m_textSelectionBackgroundColor);
    format.setForeground(m_textSelectionTextColor);
    return QTextLayout::FormatRange{int(from - lineStart), int(to - from), format};
}

void VLDiffChunkContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const qsizetype offset = characterOffsetAtPoint(event->position());
    // With Shift the old anchor stays, so the click extends the selection.
    if (!(event->modifiers() & Qt::ShiftModifier))
        m_selectionAnchor = offset;
    m_selectionPosition = offset;
    update();
}

void VLDiffChunkContentView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    m_selectionPosition = characterOffsetAtPoint(event->position());
    update();
}

// A double click chooses the word under the pointer.
void VLDiffChunkContentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const qsizetype offset = characterOffsetAtPoint(event->position());
    if (numberOfLines() == 0)
        return;
    const qsizetype index = std::min(lineIndexAtY(event->position().y()), numberOfLines() - 1);
    const qsizetype lineStart = lineStarts()[size_t(index)];
    const QString text = shownLineAtIndex(index).text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    const int position = int(offset - lineStart);
    finder.setPosition(position);
    // In "int foo", position 5 lies between the boundaries 4 and 7, so "foo" is chosen. At the
    // text's end toNextBoundary() gives -1, and the selection stays as it was.
    const qsizetype begin = finder.isAtBoundary() ? position : finder.toPreviousBoundary();
    // toPreviousBoundary() may have moved the finder, so the position is set again.
    finder.setPosition(position);
    const qsizetype end = finder.toNextBoundary();
    if (begin >= 0 && end > begin)
        setSelectedTextRange(lineStart + begin, end - begin);
}
