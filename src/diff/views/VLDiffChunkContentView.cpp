/*
 * Paints a diff chunk's lines as wrapped text, with backgrounds for added and deleted lines and
 * tints on what differs within a pair. reloadView() rebuilds what is derived from the chunk, and
 * configureViewStyles() drops what depends on the font. Two tables then locate a line: m_tops
 * holds its y at the width last laid out, m_lineStarts its first character in the shown text.
 * Heights are kept by width; a chunk with many lines to lay out starts with estimates, which
 * paintEvent() replaces for the lines it exposes before drawing them, telling the owner when the
 * total changes.
 */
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
    , m_breaker(styles().defaultFont, styles().defaultParagraphStyle)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    auto* copyAction = new QAction(tr("Copy"), this);
    copyAction->setShortcut(QKeySequence::Copy);
    // A widget shortcut fires only in the view that has the focus, which a click gives it; with a
    // window-wide one, several chunk views in a window would claim the same keys.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, this, &VLDiffChunkContentView::copy);
    addAction(copyAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    configureViewStyles();
}

void VLDiffChunkContentView::configureViewStyles()
{
    // Kept heights, line starts and the laid-out width belong to the old font and go with it. The
    // width of -1 set below matches no real one, so the next layoutLines() measures again.
    m_heightsForWidth.clear();
    const VLDiffViewStyles& diffStyles = styles();
    m_font = diffStyles.defaultFont;
    m_paragraphStyle = diffStyles.defaultParagraphStyle;
    m_breaker = VLDiffLineBreaker(m_font, m_paragraphStyle);
    m_laidOutWidth = -1;
    m_lineStarts.clear();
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
    // These offsets, like the line indexes, point into the text shown before and may lie past the
    // end of the new one.
    m_selectionAnchor = m_selectionPosition = 0;
    configureViewStyles();
    // Set before layoutLines() runs, as are the shown starts below: measuring reads both.
    m_showsCarriageReturnEndings = m_diffChunk && VLDiffLineBreaker::showsCarriageReturnEndings(*m_diffChunk);
    m_lineStarts.clear();
    m_tints.clear();
    pairLines();
    m_shownStarts =
        m_diffChunk ? VLDiffLineBreaker::shownStartsOfChunk(*m_diffChunk) : QHash<qsizetype, qsizetype>();
    m_tops.clear();
    m_laidOutWidth = -1;
    // Goes before updateGeometry(): it keeps the height for this width, so a layout that then asks
    // heightForWidth() for it gets it without a second measuring.
    layoutLines(width());
    updateGeometry();
    update();
}

void VLDiffChunkContentView::pairLines()
{
    m_pairedIndexes.clear();
    if (!m_diffChunk)
        return;
    // Kept in both directions: a pair of 2 and 5 is stored as 2 to 5 and 5 to 2, so whichever line
    // is painted first finds the other.
    for (const auto& [deleted, added] : GitInlineDiffGenerator::pairedLineIndexesWithChunk(*m_diffChunk)) {
        m_pairedIndexes.insert(deleted, added);
        m_pairedIndexes.insert(added, deleted);
    }
}

// Needs a chunk and an index within its lines; neither is checked here. A line without an entry in
// m_shownStarts gets 0.
VLDiffLineBreaker::ShownLine VLDiffChunkContentView::shownLineAtIndex(qsizetype index) const
{
    return m_breaker.shownLine(m_diffChunk->lines()[index], m_showsCarriageReturnEndings,
                               m_shownStarts.value(index));
}

qsizetype VLDiffChunkContentView::shownLengthOfLineAtIndex(qsizetype index) const
{
    // A line shown as it is has its content's length, which spares building the shown text of most
    // plain lines when the starts are summed up.
    const ZODivDiffChunkLine& line = m_diffChunk->lines()[index];
    return VLDiffLineBreaker::isShownAsItIs(line, m_showsCarriageReturnEndings)
               ? line.content().size()
               : shownLineAtIndex(index).text.size();
}

const std::vector<qsizetype>& VLDiffChunkContentView::lineStarts() const
{
    // Filled on first use, with one entry more than there are lines: shown lengths 2, 0 and 1 give
    // 0, 3, 4, 6. A line's length is thus the next start less its own, less 1 for the break.
    // Without a chunk the table stays empty, so callers check for lines before they index it.
    if (m_lineStarts.empty() && m_diffChunk) {
        const qsizetype count = m_diffChunk->lines().size();
        m_lineStarts.reserve(size_t(count) + 1);
        qsizetype start = 0;
        for (qsizetype index = 0; index < count; ++index) {
            m_lineStarts.push_back(start);
            start += shownLengthOfLineAtIndex(index) + 1;
        }
        m_lineStarts.push_back(start);
    }
    return m_lineStarts;
}

// A long chunk has thousands of pairs; comparing their words only when shown keeps a reload in
// proportion to the lines in view.
void VLDiffChunkContentView::makeTintsOfLineAtIndex(qsizetype index)
{
    const auto paired = m_pairedIndexes.constFind(index);
    // Lines without a partner get no tints. An entry in m_tints means the pair was already
    // compared, through either of its lines, so the work is done once until reloadView() clears
    // them.
    if (!m_diffChunk || paired == m_pairedIndexes.constEnd() || m_tints.contains(index))
        return;
    const QList<ZODivDiffChunkLine>& chunkLines = m_diffChunk->lines();
    const bool isAdded = chunkLines[index].isAddedLine();
    const qsizetype addedIndex = isAdded ? index : *paired;
    const qsizetype deletedIndex = isAdded ? *paired : index;
    // Made, tinted or not.
    m_tints.insert(addedIndex, {});
    m_tints.insert(deletedIndex, {});
    const std::optional<StringDiff> stringDiff =
        GitInlineDiffGenerator::stringDiffOfPair(chunkLines[deletedIndex], chunkLines[addedIndex]);
    // Asked for only when the pair has no word comparison; with neither, the empty entries made
    // above stand.
    const auto span = stringDiff ? std::nullopt
                                 : GitInlineDiffGenerator::changedSpanOfLongPair(chunkLines[deletedIndex],
                                                                                 chunkLines[addedIndex]);
    if (!stringDiff && !span)
        return;
    QTextCharFormat insertedTint;
    insertedTint.setBackground(m_addedLineBorderColor);
    QTextCharFormat deletedTint;
    deletedTint.setBackground(m_deletedLineBorderColor);
    const VLDiffLineBreaker::ShownLine added = shownLineAtIndex(addedIndex);
    const VLDiffLineBreaker::ShownLine deleted = shownLineAtIndex(deletedIndex);
    // Too long for words: the span between what both lines begin and end with.
    if (span) {
        const auto tint = [&](const VLDiffLineBreaker::ShownLine& shown, qsizetype length,
                              const QTextCharFormat& format) {
            // The span counts the line's own characters and the layout the shown ones. Where
            // nothing was deleted, deletedLength is 0, start equals end and the deleted line gets
            // no range.
            const qsizetype start = shown.shownOffset(span->start);
            const qsizetype end = shown.shownOffset(span->start + length);
            return end > start ? QList<QTextLayout::FormatRange>{{int(start), int(end - start), format}}
                               : QList<QTextLayout::FormatRange>();
        };
        m_tints.insert(addedIndex, tint(added, span->addedLength, insertedTint));
        m_tints.insert(deletedIndex, tint(deleted, span->deletedLength, deletedTint));
        return;
    }
    QList<QTextLayout::FormatRange> addedTints;
    QList<QTextLayout::FormatRange> deletedTints;
    for (const StringDiff::Element& element : stringDiff->orderedElements()) {
        const bool isInserted = element.type == StringDiff::ElementType::Inserted;
        // An inserted element is a range of the new string, any other one of the old, so each is
        // converted against the string it belongs to. QString and the text layout count in UTF-16
        // units.
        const StringDiff::Range range = StringRangeConverter::convertToUTF16WithRange(
            element.range, isInserted ? stringDiff->currentString() : stringDiff->originalString());
        // The ranges are the line's own; a mark written as an escape is longer than its character.
        const VLDiffLineBreaker::ShownLine& shown = isInserted ? added : deleted;
        const qsizetype start = shown.shownOffset(range.location);
        const qsizetype end = shown.shownOffset(range.location + range.length);
        (isInserted ? addedTints : deletedTints)
            .append({int(start), int(end - start), isInserted ? insertedTint : deletedTint});
    }
    m_tints.insert(addedIndex, addedTints);
    m_tints.insert(deletedIndex, deletedTints);
}

qreal VLDiffChunkContentView::heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    // Measures without a view, from the same styles, carriage return flag, shown starts and inset
    // that layoutLines() uses, so a row sized by it fits the view's first layout at that width.
    // Lines past the layout limit count with their estimates.
    const VLDiffViewStyles& diffStyles = styles();
    const VLDiffLineBreaker breaker(diffStyles.defaultFont, diffStyles.defaultParagraphStyle);
    return measureLines(diffChunk, breaker, VLDiffLineBreaker::showsCarriageReturnEndings(diffChunk),
                        VLDiffLineBreaker::shownStartsOfChunk(diffChunk),
                        width - 2 * VLDiffLineBreaker::horizontalInset, nullptr, nullptr);
}

qreal VLDiffChunkContentView::measureLines(const ZODivDiffChunk& diffChunk, const VLDiffLineBreaker& breaker,
                                           bool showsCarriageReturnEndings,
                                           const QHash<qsizetype, qsizetype>& shownStarts, qreal textWidth,
                                           std::vector<qreal>* tops, std::vector<bool>* isEstimated)
{
    // The tops get one entry more than there are lines, the last being the total height, so a
    // line's height is the difference of two neighbours. Both output tables may be null when just
    // the total is wanted.
    const qsizetype count = diffChunk.lines().size();
    if (tops) {
        tops->clear();
        tops->reserve(size_t(count) + 1);
    }
    if (isEstimated)
        isEstimated->assign(size_t(count), false);
    qsizetype layoutsLeft = maximumNumberOfMeasuringLayouts;
    qreal top = 0;
    for (qsizetype index = 0; index < count; ++index) {
        if (tops)
            tops->push_back(top);
        const ZODivDiffChunkLine& line = diffChunk.lines()[index];
        // The order of the test matters: a line measured by counting does not use up a layout.
        // With 2 layouts left, the next two other lines are laid out exactly and the third is
        // estimated.
        if (breaker.measuresByCounting(line, showsCarriageReturnEndings) || layoutsLeft-- > 0) {
            top +=
                breaker.heightOfLine(line, showsCarriageReturnEndings, textWidth, shownStarts.value(index));
            continue;
        }
        top += breaker.estimatedHeightOfLine(line, textWidth);
        if (isEstimated)
            (*isEstimated)[size_t(index)] = true;
    }
    if (tops)
        tops->push_back(top);
    return top;
}

bool VLDiffChunkContentView::measureEstimatedLinesBetween(qreal top, qreal bottom)
{
    // Replaces the estimates of the lines between top and bottom by real heights and moves what
    // follows. With tops 0, 20, 40, 60 and a second line estimated at 20 but 35 tall, the shift is
    // 15 and the tops become 0, 20, 55, 75. Lines above the area keep their estimates, so the area
    // itself does not move.
    const size_t count = m_isEstimatedLine.size();
    const qreal textWidth = m_laidOutWidth - 2 * VLDiffLineBreaker::horizontalInset;
    qreal shift = 0;
    auto index = size_t(lineIndexAtY(top));
    for (; index < count; ++index) {
        // Read before this top is shifted: the next top is still the old one, and the difference
        // would be off by the shift.
        const qreal estimate = m_tops[index + 1] - m_tops[index];
        m_tops[index] += shift;
        if (m_tops[index] > bottom) {
            // This top has its shift already; the loop below must start at the next one, or it
            // would move twice.
            ++index;
            break;
        }
        if (!m_isEstimatedLine[index])
            continue;
        m_isEstimatedLine[index] = false;
        shift += m_breaker.heightOfText(shownLineAtIndex(qsizetype(index)).text, textWidth) - estimate;
    }
    // The total height is unchanged, so the caller has nothing to announce.
    if (shift == 0)
        return false;
    for (; index <= count; ++index)
        m_tops[index] += shift;
    // Overwrites the height kept from the estimates, which heightForWidth() would otherwise go on
    // returning for this width.
    m_heightsForWidth.insert(int(m_laidOutWidth), int(std::ceil(m_tops.back())));
    return true;
}

void VLDiffChunkContentView::layoutLines(qreal width)
{
    // Makes the call cheap enough to precede each use of the tops. What changes the text or font
    // without the width must set m_laidOutWidth to -1 first.
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    m_tops.clear();
    m_isEstimatedLine.clear();
    if (!m_diffChunk)
        return;
    const qreal height =
        measureLines(*m_diffChunk, m_breaker, m_showsCarriageReturnEndings, m_shownStarts,
                     width - 2 * VLDiffLineBreaker::horizontalInset, &m_tops, &m_isEstimatedLine);
    // The text's height at this width is known now, without measuring it again.
    m_heightsForWidth.insert(int(width), int(std::ceil(height)));
}

QString VLDiffChunkContentView::content() const
{
    // The text that character offsets count in: the one break between lines matches the 1 added
    // per line in lineStarts().
    QStringList texts;
    for (qsizetype index = 0; index < numberOfLines(); ++index)
        texts.append(shownLineAtIndex(index).text);
    return texts.join(QLatin1Char('\n'));
}

QPair<qsizetype, qsizetype> VLDiffChunkContentView::characterRangeForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= numberOfLines())
        return {0, 0};
    const std::vector<qsizetype>& starts = lineStarts();
    return {starts[size_t(index)], starts[size_t(index) + 1] - starts[size_t(index)] - 1};
}

QRectF VLDiffChunkContentView::drawingRectForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= numberOfLines())
        return {};
    // The tops may still belong to another width. The cast is needed because laying out refills
    // kept tables, though the result of this method is the same as if they had been ready.
    const_cast<VLDiffChunkContentView*>(this)->layoutLines(width());
    return QRectF(0, topOfLineAtIndex(index), width(), heightOfLineAtIndex(index));
}

QList<QTextLayout::FormatRange> VLDiffChunkContentView::tintsForLineAtIndex(qsizetype index) const
{
    if (index < 0 || index >= numberOfLines())
        return {};
    // The pair is compared here, on first demand, and its partner's tints are made along with it.
    const_cast<VLDiffChunkContentView*>(this)->makeTintsOfLineAtIndex(index);
    return m_tints.value(index);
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
    // For context, deleted, added, context, the second and third lines get a top border, so the
    // edge between deleted and added is drawn once, by the added line.
    const QList<ZODivDiffChunkLine>& lines = m_diffChunk->lines();
    return !lines[index].isNoNewlineAtEndOfFileLine() && lines[index - 1].type() != lines[index].type();
}

bool VLDiffChunkContentView::lineAtIndexNeedsToDrawBottomBorder(qsizetype index) const
{
    if (!m_diffChunk || index < 0 || index >= m_diffChunk->lines().size())
        return false;
    // Except for the last line, this looks only at the line that follows, so it is also true for a
    // context line before another. drawBackgroundForLineAtIndex() has turned such lines away
    // before it asks.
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
    // Rounded up, since a widget's height is whole pixels and rounding down would cut the last
    // line.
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
    // Unlike QRect, QRectF has its bottom at top plus height, so taking off the border's width
    // below keeps the border inside the line.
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
    // An index outside the lines, such as a negative one, leaves no line outlined: paintEvent()
    // checks the range.
    m_cursorLineIndex = index;
    update();
}

qsizetype VLDiffChunkContentView::lineIndexAtY(qreal y) const
{
    if (m_tops.empty())
        return 0;
    // The first line whose bottom, the next line's top, lies below y.
    return std::upper_bound(m_tops.begin() + 1, m_tops.end(), y) - (m_tops.begin() + 1);
}

void VLDiffChunkContentView::paintEvent(QPaintEvent* event)
{
    if (!m_diffChunk || m_diffChunk->lines().isEmpty())
        return;
    layoutLines(width());
    const qsizetype count = numberOfLines();
    const QRect exposed = event->rect();
    // Comes before the first line is looked up, since it moves the tops. The estimates it replaces
    // are marked as measured, so painting the same lines again at this width sends no further
    // signal.
    if (measureEstimatedLinesBetween(exposed.top(), exposed.bottom())) {
        // Its owner is told after the paint, which must not move or resize this view.
        updateGeometry();
        QMetaObject::invokeMethod(this, &VLDiffChunkContentView::heightDidChange, Qt::QueuedConnection);
    }
    QPainter painter(this);
    // The first line that reaches into the exposed area.
    qsizetype first = lineIndexAtY(exposed.top());
    // Ends up one past the last exposed line. The backgrounds are painted in a pass of their own,
    // so a line's fill cannot cover glyphs that reach out of its neighbour.
    qsizetype last = first;
    for (; last < count && topOfLineAtIndex(last) <= exposed.bottom(); ++last)
        drawBackgroundForLineAtIndex(painter, last);

    // The width the tops were measured with; another would wrap lines differently and make them
    // overlap or leave gaps.
    const qreal textWidth = width() - 2 * VLDiffLineBreaker::horizontalInset;
    for (qsizetype index = first; index < last; ++index) {
        const ZODivDiffChunkLine& chunkLine = m_diffChunk->lines()[index];
        const VLDiffLineBreaker::ShownLine shown = shownLineAtIndex(index);
        QTextLayout layout(shown.text);
        QTextCharFormat base;
        QList<QTextLayout::FormatRange> formats;
        // A line chosen for a command is drawn in one colour, without word tints or marks.
        if (isSelectedLineAtIndex(index)) {
            base.setForeground(chunkLine.isAddedLine() ? m_selectedAddedLineTextColor
                                                       : m_selectedDeletedLineTextColor);
        } else {
            base.setForeground(chunkLine.isNoNewlineAtEndOfFileLine() ? m_lightTextColor : m_textColor);
            formats = tintsForLineAtIndex(index);
        }
        // Where formats overlap, the later one wins: the base goes first, marks are inserted right
        // after it and word tints follow. Tints set only a background, so a mark inside one keeps
        // its light colour.
        formats.prepend({0, int(shown.text.size()), base});
        // A mark stands for a character of the line: it reads apart from the text around it.
        if (!isSelectedLineAtIndex(index)) {
            QTextCharFormat mark;
            mark.setForeground(m_lightTextColor);
            for (const VLDiffLineBreaker::ShownLine::Mark& shownMark : shown.marks)
                formats.insert(1, {int(shownMark.start), int(shownMark.length), mark});
        }
        // Appended last, so the selection's colours show over tints and marks.
        if (const auto selection = textSelectionInLineAtIndex(index))
            formats.append(*selection);
        // Formats take part in shaping: set before the layout.
        layout.setFormats(formats);
        m_breaker.layout(layout, textWidth);
        layout.draw(&painter, QPointF(VLDiffLineBreaker::horizontalInset, topOfLineAtIndex(index)));
    }
    // Drawn after the text, so the outline stays on top of backgrounds and glyphs.
    if (m_cursorLineIndex >= 0 && m_cursorLineIndex < count) {
        // Open towards the gutter, which draws the rest of the outline.
        const QRectF line = drawingRectForLineAtIndex(m_cursorLineIndex);
        const QColor color = palette().color(QPalette::Highlight);
        const qreal w = cursorOutlineWidth;
        painter.fillRect(QRectF(line.left(), line.top(), line.width(), w), color);
        painter.fillRect(QRectF(line.left(), line.bottom() - w, line.width(), w), color);
        painter.fillRect(QRectF(line.right() - w, line.top(), w, line.height()), color);
    }
}
