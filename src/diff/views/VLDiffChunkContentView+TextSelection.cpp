#include "VLDiffChunkContentView.h"

#include "VLDiffLineBreaker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

QPair<qsizetype, qsizetype> VLDiffChunkContentView::selectedTextRange() const
{
    const qsizetype start = std::min(m_selectionAnchor, m_selectionPosition);
    return {start, std::max(m_selectionAnchor, m_selectionPosition) - start};
}

void VLDiffChunkContentView::setSelectedTextRange(qsizetype start, qsizetype length)
{
    const qsizetype end = m_lines.isEmpty() ? 0 : m_lines.last().start + m_lines.last().shown.text.size();
    m_selectionAnchor = std::clamp<qsizetype>(start, 0, end);
    m_selectionPosition = std::clamp<qsizetype>(start + length, 0, end);
    update();
}

QString VLDiffChunkContentView::selectedText() const
{
    const auto [start, length] = selectedTextRange();
    if (length == 0 || !m_diffChunk)
        return {};
    QStringList parts;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const Line& line = m_lines[index];
        const qsizetype end = line.start + line.shown.text.size();
        const qsizetype from = std::max(start, line.start);
        const qsizetype to = std::min(start + length, end);
        if (from > to)
            continue;
        const bool isWhole = from == line.start && to == end;
        parts.append(isWhole ? m_diffChunk->lines()[index].content()
                             : line.shown.text.mid(from - line.start, to - from));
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
    if (m_lines.isEmpty())
        return 0;
    const_cast<VLDiffChunkContentView*>(this)->layoutLines(width());
    const qsizetype index = std::min(lineIndexAtY(point.y()), m_lines.size() - 1);
    const Line& line = m_lines[index];
    if (point.y() >= line.top + line.height)
        return line.start + line.shown.text.size();
    QTextLayout layout(line.shown.text);
    VLDiffLineBreaker(m_font, m_paragraphStyle)
        .layout(layout, width() - 2 * VLDiffLineBreaker::horizontalInset);
    const qreal y = std::max<qreal>(0, point.y() - line.top);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        if (y < textLine.y() + textLine.height() || i == layout.lineCount() - 1)
            return line.start + textLine.xToCursor(point.x() - VLDiffLineBreaker::horizontalInset);
    }
    return line.start;
}

std::optional<QTextLayout::FormatRange>
VLDiffChunkContentView::textSelectionInLineAtIndex(qsizetype index) const
{
    const auto [start, length] = selectedTextRange();
    const Line& line = m_lines[index];
    const qsizetype from = std::max(start, line.start);
    const qsizetype to = std::min(start + length, line.start + line.shown.text.size());
    if (length == 0 || from >= to)
        return std::nullopt;
    QTextCharFormat format;
    format.setBackground(m_textSelectionBackgroundColor);
    format.setForeground(m_textSelectionTextColor);
    return QTextLayout::FormatRange{int(from - line.start), int(to - from), format};
}

void VLDiffChunkContentView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const qsizetype offset = characterOffsetAtPoint(event->position());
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
    const qsizetype index = std::min(lineIndexAtY(event->position().y()), m_lines.size() - 1);
    if (index < 0)
        return;
    const Line& line = m_lines[index];
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, line.shown.text);
    const int position = int(offset - line.start);
    finder.setPosition(position);
    const qsizetype begin = finder.isAtBoundary() ? position : finder.toPreviousBoundary();
    finder.setPosition(position);
    const qsizetype end = finder.toNextBoundary();
    if (begin >= 0 && end > begin)
        setSelectedTextRange(line.start + begin, end - begin);
}
