/*
 * Turns a diff line into the text shown for it and works out how tall that text is at a given
 * width. shownLine puts marks in place of breaks and cuts long lines; the ShownLine it returns
 * keeps what is needed to translate offsets both ways. Heights come from counting columns or from
 * a QTextLayout, and the two must agree, because text measured by counting is still drawn through
 * layout. The font, wrap mode and metrics are set in the constructor and stay the same afterwards.
 */
#include "VLDiffLineBreaker.h"

#include "GitInlineDiffGenerator.h"
#include "VLFixedPitchFont.h"
#include "ZODivDiffChunk.h"
#include "ZODivDiffChunkLine.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

VLDiffLineBreaker::VLDiffLineBreaker(const QFont& font, const QTextOption& option)
    : m_font(font)
    , m_option(option)
    , m_metrics(font)
    , m_isFixedPitch(VLFixedPitchFont::isFixedPitch(font))
    , m_columnWidth(m_metrics.horizontalAdvance(QLatin1Char('0')))
    , m_lineHeight(m_metrics.height())
{
    // Replaces the wrap mode of the option passed in. Counting assumes that a row is filled to its
    // last column; wrapping at words would leave rows short and need more of them than counted.
    m_option.setWrapMode(QTextOption::WrapAnywhere);
}

VLDiffLineBreaker::ShownLine VLDiffLineBreaker::shownLine(const ZODivDiffChunkLine& line,
                                                          bool showsCarriageReturnEnding,
                                                          qsizetype from) const
{
    const bool endsInCR = showsCarriageReturnEnding && line.endsInCRLF();
    // The CR is appended as ordinary content so that it becomes a mark like a CR inside the line.
    // It counts toward the length limit, and offsets in the result can reach one past
    // content().size().
    return shownLine(
        endsInCR ? line.content() + u'\r' : line.content(),
        [this](char16_t picture) { return m_metrics.inFont(QChar(picture)); }, from);
}

QHash<qsizetype, qsizetype> VLDiffLineBreaker::shownStartsOfChunk(const ZODivDiffChunk& chunk)
{
    // Characters shown before the change, so that it reads in its place.
    constexpr qsizetype lead = 100;
    QHash<qsizetype, qsizetype> starts;
    const QList<ZODivDiffChunkLine>& lines = chunk.lines();
    if (std::none_of(lines.cbegin(), lines.cend(), [](const ZODivDiffChunkLine& line) {
            return line.content().size() > maximumLineLength;
        }))
        return starts;
    for (const auto& [deleted, added] : GitInlineDiffGenerator::pairedLineIndexesWithChunk(chunk)) {
        const auto span = GitInlineDiffGenerator::changedSpanOfLongPair(lines[deleted], lines[added]);
        // A change at 10,050 starts both lines at 9,950. One at 9,900 gives exactly 10,000 and
        // keeps the start at 0, as its first 100 characters still fit. A start stored here is
        // therefore above 9,800, never negative, and both lines of the pair share it.
        if (span && span->start + lead > maximumLineLength) {
            starts.insert(deleted, span->start - lead);
            starts.insert(added, span->start - lead);
        }
    }
    return starts;
}

bool VLDiffLineBreaker::isShownAsItIs(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding)
{
    // No marked character is printable ASCII, so the three tests rule out a mark, a cut and an
    // appended CR in turn.
    return line.isPrintableASCII() && line.content().size() <= maximumLineLength &&
           !(showsCarriageReturnEnding && line.endsInCRLF());
}

bool VLDiffLineBreaker::showsCarriageReturnEndings(const ZODivDiffChunk& chunk)
{
    bool hasCRLF = false;
    bool hasLF = false;
    for (const ZODivDiffChunkLine& line : chunk.lines()) {
        // Context lines are the same on both sides, so their endings do not matter here.
        if (!line.isAddedLine() && !line.isDeletedLine())
            continue;
        (line.endsInCRLF() ? hasCRLF : hasLF) = true;
        if (hasCRLF && hasLF)
            return true;
    }
    return false;
}

VLDiffLineBreaker::ShownLine
VLDiffLineBreaker::shownLine(const QString& content,
                             const std::function<bool(char16_t picture)>& fontHasPicture, qsizetype from)
{
    struct Break {
        char16_t code;
        char16_t picture;
        const char* escape; // none for a picture in every font (the pilcrow is Latin-1)
    };
    // A byte-order mark draws nothing and has no picture: a line that gained or lost one read the
    // same removed and added.
    static constexpr Break breaks[] = {{u'\r', 0x240D, "\\r"},
                                       {0x0085, 0x2424, "\\u0085"},
                                       {0x2028, 0x2424, "\\u2028"},
                                       {0x2029, 0x00B6, nullptr},
                                       {0xFEFF, 0, "\\uFEFF"}};
    ShownLine shown;
    // Most lines hold no break and are shown as they are, sharing the diff's text: a diff of
    // hundreds of thousands of lines is shown and measured without copying each line.
    if (from == 0 && content.size() <= maximumLineLength &&
        std::none_of(content.cbegin(), content.cend(), [](QChar character) {
            // Every break is CR or past U+0084, so most characters take one comparison.
            const char16_t code = character.unicode();
            return (code == u'\r' || code >= 0x0085) &&
                   std::any_of(std::begin(breaks), std::end(breaks),
                               [&](const Break& b) { return b.code == code; });
        })) {
        // With no marks and both from and prefixLength left at 0, the offset translations return
        // what they are given, within the line.
        shown.text = content;
        shown.length = content.size();
        return shown;
    }
    shown.from = std::clamp<qsizetype>(from, 0, content.size());
    // Starting on the second half of a surrogate pair would show a broken character, so the start
    // moves back to include the first half.
    if (shown.from > 0 && shown.from < content.size() && content[shown.from].isLowSurrogate())
        --shown.from;
    // Counts characters of the line itself; escapes and notes can make the shown text longer than
    // the limit.
    shown.length = std::min(content.size() - shown.from, maximumLineLength);
    if (shown.from > 0)
        shown.text =
            QCoreApplication::translate("VLDiffLineBreaker", "(%1 characters before) …").arg(shown.from);
    // Taken from the translated note, whose length varies with the language and the number in it.
    shown.prefixLength = shown.text.size();
    shown.text.reserve(shown.prefixLength + shown.length);
    for (qsizetype offset = shown.from; offset < shown.from + shown.length; ++offset) {
        const QChar character = content[offset];
        const auto found = std::find_if(std::begin(breaks), std::end(breaks),
                                        [&](const Break& b) { return b.code == character.unicode(); });
        if (found == std::end(breaks)) {
            shown.text += character;
            continue;
        }
        // A break without an escape uses its picture without asking the font; one whose picture is
        // 0 is written as its escape.
        const QString mark = !found->escape || (found->picture && fontHasPicture(found->picture))
                                 ? QString(QChar(found->picture))
                                 : QString::fromLatin1(found->escape);
        // Recorded before the mark is appended, while the text's size is still the mark's start.
        // Marks end up in ascending order, which lets both translations stop early.
        shown.marks.append({offset, shown.text.size(), mark.size()});
        shown.text += mark;
    }
    if (shown.from + shown.length < content.size())
        shown.text += QCoreApplication::translate("VLDiffLineBreaker", "… (%1 more characters)")
                          .arg(content.size() - shown.from - shown.length);
    return shown;
}

qsizetype VLDiffLineBreaker::ShownLine::shownOffset(qsizetype offset) const
{
    // For "a\rb" with the CR written as an escape of two characters, offset 2 (the b) gives 2,
    // plus 1 for the longer mark: 3. Offset 1, the CR itself, stays at the mark's start.
    const qsizetype inShownPart = std::clamp(offset, from, from + length);
    qsizetype shown = inShownPart - from + prefixLength;
    for (const Mark& mark : marks) {
        if (mark.offset >= inShownPart)
            break;
        shown += mark.length - 1;
    }
    return shown;
}

qsizetype VLDiffLineBreaker::ShownLine::lineOffset(qsizetype shown, bool roundsUp) const
{
    // In the same example, place 3 goes back to offset 2, while place 2, inside the mark, gives 1,
    // or 2 with roundsUp. A place in the leading note counts as 0 and gives from.
    qsizetype offset = from + std::max<qsizetype>(0, shown - prefixLength);
    for (const Mark& mark : marks) {
        if (mark.start >= shown)
            break;
        if (shown < mark.start + mark.length)
            return mark.offset + (roundsUp ? 1 : 0);
        offset -= mark.length - 1;
    }
    return std::min(offset, from + length);
}

bool VLDiffLineBreaker::isMeasuredByColumns(const QString& text) const
{
    if (!m_isFixedPitch)
        return false;
    // A tab fails this test too, since its width is not one column.
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            return false;
    }
    return true;
}

int VLDiffLineBreaker::columnsPerLine(qreal width) const
{
    // At least one column, as callers divide by the result. A width of 100 with columns of 7.5
    // gives 13.
    return qMax(1, int(std::floor(width / m_columnWidth)));
}

qreal VLDiffLineBreaker::heightOfText(const QString& text, qreal width) const
{
    if (isMeasuredByColumns(text)) {
        const qsizetype columns = columnsPerLine(width);
        // Rounds up: 81 characters at 80 columns take (81 + 79) / 80 = 2 rows. Empty text still
        // takes one.
        return qMax<qsizetype>(1, (text.size() + columns - 1) / columns) * m_lineHeight;
    }
    QTextLayout textLayout(text, m_font);
    return layout(textLayout, width);
}

qreal VLDiffLineBreaker::heightOfLine(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding,
                                      qreal width, qsizetype from) const
{
    // A line shown from a later character carries a note, so its length alone no longer gives its
    // height.
    if (from == 0 && measuresByCounting(line, showsCarriageReturnEnding))
        return estimatedHeightOfLine(line, width);
    return heightOfText(shownLine(line, showsCarriageReturnEnding, from).text, width);
}

qreal VLDiffLineBreaker::estimatedHeightOfLine(const ZODivDiffChunkLine& line, qreal width) const
{
    const qsizetype columns = columnsPerLine(width);
    // Capped as the shown line is, but without its notes: 25,000 characters at 100 columns count
    // as 100 rows.
    const qsizetype length = std::min(line.content().size(), maximumLineLength);
    return qMax<qsizetype>(1, (length + columns - 1) / columns) * m_lineHeight;
}

qreal VLDiffLineBreaker::layout(QTextLayout& textLayout, qreal width) const
{
    textLayout.setFont(m_font);
    textLayout.setTextOption(m_option);
    const bool byColumns = isMeasuredByColumns(textLayout.text());
    const int columns = columnsPerLine(width);
    qreal y = 0;
    textLayout.beginLayout();
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        // Breaking by column number and stepping by m_lineHeight repeats the arithmetic of
        // heightOfText, so drawn rows match the counted height.
        if (byColumns)
            line.setNumColumns(columns);
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += byColumns ? m_lineHeight : line.height();
    }
    textLayout.endLayout();
    return qMax(y, m_lineHeight);
}
