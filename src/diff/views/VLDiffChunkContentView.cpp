#include "VLDiffChunkContentView.h"

#include "GitInlineDiffGenerator.h"
#include "StringRangeConverter.h"
#include "VLDiffLineBreaker.h"
#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QAction>
#include <QPaintEvent>
#include <QPainter>

namespace {

VLDiffViewStyles& styles()
{
    return VLViewStyles::repository().diff();
}

} // namespace

VLDiffChunkContentView::VLDiffChunkContentView(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    auto* copyAction = new QAction(tr("Copy"), this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, &VLDiffChunkContentView::copy);
    addAction(copyAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    configureViewStyles();
}

void VLDiffChunkContentView::configureViewStyles()
{
    m_heightsForWidth.clear();
    const VLDiffViewStyles& diffStyles = styles();
    m_font = diffStyles.defaultFont;
    m_paragraphStyle = diffStyles.defaultParagraphStyle;
    m_textColor = diffStyles.contentTextColor;
    m_lightTextColor = diffStyles.lightContentTextColor;
    m_addedLineBackgroundColor = diffStyles.contentAddedLineBackgroundColor;
    m_deletedLineBackgroundColor = diffStyles.contentDeletedLineBackgroundColor;
    m_addedLineBorderColor = diffStyles.contentAddedLineBorderColor;
    m_deletedLineBorderColor = diffStyles.contentDeletedLineBorderColor;
    m_selectedAddedLineTextColor = diffStyles.selectedContentAddedLineTextColor;
    m_selectedDeletedLineTextColor = diffStyles.selectedContentDeletedLineTextColor;
    m_textSelectionBackgroundColor = palette().color(QPalette::Highlight);
    m_textSelectionTextColor = palette().color(QPalette::HighlightedText);
}

void VLDiffChunkContentView::reloadView()
{
    m_selectedLineIndexes.clear();
    m_selectionAnchor = m_selectionPosition = 0;
    configureViewStyles();
    m_lines.clear();
    if (m_diffChunk) {
        const VLDiffLineBreaker breaker(m_font, m_paragraphStyle);
        const bool showsCarriageReturnEndings = VLDiffLineBreaker::showsCarriageReturnEndings(*m_diffChunk);
        qsizetype start = 0;
        for (const ZODivDiffChunkLine& chunkLine : m_diffChunk->lines()) {
            Line line;
            line.shown = breaker.shownLine(chunkLine, showsCarriageReturnEndings);
            line.start = start;
            start += line.shown.text.size() + 1;
            m_lines.append(std::move(line));
        }
    }
    pairLines();
    m_laidOutWidth = -1;
    layoutLines(width());
    updateGeometry();
    update();
}

void VLDiffChunkContentView::pairLines()
{
    if (!m_diffChunk)
        return;
    for (const auto& [deleted, added] : GitInlineDiffGenerator::pairedLineIndexesWithChunk(*m_diffChunk)) {
        m_lines[deleted].pairedIndex = added;
        m_lines[added].pairedIndex = deleted;
    }
}

// A long chunk has thousands of pairs; comparing their words only when shown keeps a reload in
// proportion to the lines in view.
void VLDiffChunkContentView::makeTintsOfLineAtIndex(qsizetype index)
{
    if (!m_diffChunk || index < 0 || index >= m_lines.size() || m_lines[index].hasTints ||
        m_lines[index].pairedIndex < 0)
        return;
    const QList<ZODivDiffChunkLine>& chunkLines = m_diffChunk->lines();
    const bool isAdded = chunkLines[index].isAddedLine();
    const qsizetype addedIndex = isAdded ? index : m_lines[index].pairedIndex;
    const qsizetype deletedIndex = isAdded ? m_lines[index].pairedIndex : index;
    m_lines[addedIndex].hasTints = m_lines[deletedIndex].hasTints = true;
    const std::optional<StringDiff> stringDiff =
        GitInlineDiffGenerator::stringDiffOfPair(chunkLines[deletedIndex], chunkLines[addedIndex]);
    if (!stringDiff)
        return;
    QTextCharFormat insertedTint;
    insertedTint.setBackground(m_addedLineBorderColor);
    QTextCharFormat deletedTint;
    deletedTint.setBackground(m_deletedLineBorderColor);
    for (const StringDiff::Element& element : stringDiff->orderedElements()) {
        const bool isInserted = element.type == StringDiff::ElementType::Inserted;
        const StringDiff::Range range = StringRangeConverter::convertToUTF16WithRange(
            element.range, isInserted ? stringDiff->currentString() : stringDiff->originalString());
        // The ranges are the line's own; a mark written as an escape is longer than its character.
        Line& line = m_lines[isInserted ? addedIndex : deletedIndex];
        const qsizetype start = line.shown.shownOffset(range.location);
        const qsizetype end = line.shown.shownOffset(range.location + range.length);
        line.tints.append({int(start), int(end - start), isInserted ? insertedTint : deletedTint});
    }
}

qreal VLDiffChunkContentView::heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    const VLDiffViewStyles& diffStyles = styles();
    const VLDiffLineBreaker breaker(diffStyles.defaultFont, diffStyles.defaultParagraphStyle);
    const qreal textWidth = width - 2 * VLDiffLineBreaker::horizontalInset;
    const bool showsCarriageReturnEndings = VLDiffLineBreaker::showsCarriageReturnEndings(diffChunk);
    qreal height = 0;
    for (const ZODivDiffChunkLine& line : diffChunk.lines())
        height += breaker.heightOfText(breaker.shownLine(line, showsCarriageReturnEndings).text, textWidth);
    return height;
}

void VLDiffChunkContentView::layoutLines(qreal width)
{
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    const VLDiffLineBreaker breaker(m_font, m_paragraphStyle);
    const qreal textWidth = width - 2 * VLDiffLineBreaker::horizontalInset;
    qreal top = 0;
    for (Line& line : m_lines) {
        line.top = top;
        line.height = breaker.heightOfText(line.shown.text, textWidth);
        top += line.height;
    }
}

QString VLDiffChunkContentView::content() const
{
    QStringList texts;
    for (const Line& line : m_lines)
        texts.append(line.shown.text);
    return texts.join(QLatin1Char('\n'));
}

QPair<qsizetype, qsizetype> VLDiffChunkContentView::characterRangeForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_lines.size())
        return {0, 0};
    return {m_lines[index].start, m_lines[index].shown.text.size()};
}

QRectF VLDiffChunkContentView::drawingRectForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_lines.size())
        return {};
    const_cast<VLDiffChunkContentView*>(this)->layoutLines(width());
    return QRectF(0, m_lines[index].top, width(), m_lines[index].height);
}

QList<QTextLayout::FormatRange> VLDiffChunkContentView::tintsForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_lines.size())
        return {};
    const_cast<VLDiffChunkContentView*>(this)->makeTintsOfLineAtIndex(index);
    return m_lines[index].tints;
}

void VLDiffChunkContentView::selectLinesAtIndexes(const QSet<qsizetype>& indexes)
{
    m_selectedLineIndexes.unite(indexes);
    update();
}

void VLDiffChunkContentView::deselectLinesAtIndexes(const QSet<qsizetype>& indexes)
{
    m_selectedLineIndexes.subtract(indexes);
    update();
}

void VLDiffChunkContentView::setSelectedLines(const QSet<qsizetype>& indexes)
{
    m_selectedLineIndexes = indexes;
    update();
}

void VLDiffChunkContentView::clearLineSelection()
{
    m_selectedLineIndexes.clear();
}

bool VLDiffChunkContentView::lineAtIndexNeedsToDrawTopBorder(qsizetype index) const
{
    if (!m_diffChunk || index <= 0 || index >= m_diffChunk->lines().size())
        return false;
    const QList<ZODivDiffChunkLine>& lines = m_diffChunk->lines();
    return !lines[index].isNoNewlineAtEndOfFileLine() && lines[index - 1].type() != lines[index].type();
}

bool VLDiffChunkContentView::lineAtIndexNeedsToDrawBottomBorder(qsizetype index) const
{
    if (!m_diffChunk || index < 0 || index >= m_diffChunk->lines().size())
        return false;
    const QList<ZODivDiffChunkLine>& lines = m_diffChunk->lines();
    if (index == lines.size() - 1)
        return lines[index].isDeletedLine() || lines[index].isAddedLine();
    return lines[index + 1].isContextLine() || lines[index + 1].isNoNewlineAtEndOfFileLine();
}

int VLDiffChunkContentView::heightForWidth(int width) const
{
    if (!m_diffChunk)
        return 0;
    const auto cached = m_heightsForWidth.constFind(width);
    if (cached != m_heightsForWidth.constEnd())
        return *cached;
    const int height = int(std::ceil(heightWithDiffChunk(*m_diffChunk, width)));
    m_heightsForWidth.insert(width, height);
    return height;
}

QSize VLDiffChunkContentView::sizeHint() const
{
    return QSize(400, heightForWidth(400));
}

void VLDiffChunkContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLines(width());
}

void VLDiffChunkContentView::drawBackgroundForLineAtIndex(QPainter& painter, qsizetype index) const
{
    const ZODivDiffChunkLine& line = m_diffChunk->lines()[index];
    if (!line.isAddedLine() && !line.isDeletedLine())
        return;
    const QRectF rect = drawingRectForLineAtIndex(index);
    painter.fillRect(rect, line.isDeletedLine() ? m_deletedLineBackgroundColor : m_addedLineBackgroundColor);
    const QColor border = line.isDeletedLine() ? m_deletedLineBorderColor : m_addedLineBorderColor;
    if (lineAtIndexNeedsToDrawTopBorder(index))
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), changedTextSectionBorderWidth),
                         border);
    if (lineAtIndexNeedsToDrawBottomBorder(index))
        painter.fillRect(QRectF(rect.left(), rect.bottom() - changedTextSectionBorderWidth, rect.width(),
                                changedTextSectionBorderWidth),
                         border);
}

void VLDiffChunkContentView::setCursorLineIndex(qsizetype index)
{
    if (index == m_cursorLineIndex)
        return;
    m_cursorLineIndex = index;
    update();
}

qsizetype VLDiffChunkContentView::lineIndexAtY(qreal y) const
{
    return std::upper_bound(m_lines.begin(), m_lines.end(), y,
                            [](qreal y, const Line& line) { return y < line.top + line.height; }) -
           m_lines.begin();
}

void VLDiffChunkContentView::paintEvent(QPaintEvent* event)
{
    if (!m_diffChunk || m_lines.isEmpty())
        return;
    layoutLines(width());
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The first line that reaches into the exposed area.
    qsizetype first = lineIndexAtY(exposed.top());
    qsizetype last = first;
    for (; last < m_lines.size() && m_lines[last].top <= exposed.bottom(); ++last)
        drawBackgroundForLineAtIndex(painter, last);

    const VLDiffLineBreaker breaker(m_font, m_paragraphStyle);
    const qreal textWidth = width() - 2 * VLDiffLineBreaker::horizontalInset;
    for (qsizetype index = first; index < last; ++index) {
        const ZODivDiffChunkLine& chunkLine = m_diffChunk->lines()[index];
        QTextLayout layout(m_lines[index].shown.text);
        QTextCharFormat base;
        QList<QTextLayout::FormatRange> formats;
        if (isSelectedLineAtIndex(index)) {
            base.setForeground(chunkLine.isAddedLine() ? m_selectedAddedLineTextColor
                                                       : m_selectedDeletedLineTextColor);
        } else {
            base.setForeground(chunkLine.isNoNewlineAtEndOfFileLine() ? m_lightTextColor : m_textColor);
            formats = tintsForLineAtIndex(index);
        }
        formats.prepend({0, int(m_lines[index].shown.text.size()), base});
        // A mark stands for a character of the line: it reads apart from the text around it.
        if (!isSelectedLineAtIndex(index)) {
            QTextCharFormat mark;
            mark.setForeground(m_lightTextColor);
            for (const VLDiffLineBreaker::ShownLine::Mark& shownMark : m_lines[index].shown.marks)
                formats.insert(1, {int(shownMark.start), int(shownMark.length), mark});
        }
        if (const auto selection = textSelectionInLineAtIndex(index))
            formats.append(*selection);
        // Formats take part in shaping: set before the layout.
        layout.setFormats(formats);
        breaker.layout(layout, textWidth);
        layout.draw(&painter, QPointF(VLDiffLineBreaker::horizontalInset, m_lines[index].top));
    }
    if (m_cursorLineIndex >= 0 && m_cursorLineIndex < m_lines.size()) {
        // Open towards the gutter, which draws the rest of the outline.
        const QRectF line = drawingRectForLineAtIndex(m_cursorLineIndex);
        const QColor color = palette().color(QPalette::Highlight);
        const qreal w = cursorOutlineWidth;
        painter.fillRect(QRectF(line.left(), line.top(), line.width(), w), color);
        painter.fillRect(QRectF(line.left(), line.bottom() - w, line.width(), w), color);
        painter.fillRect(QRectF(line.right() - w, line.top(), w, line.height()), color);
    }
}
