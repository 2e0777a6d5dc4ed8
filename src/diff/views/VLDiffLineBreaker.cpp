#include "VLDiffLineBreaker.h"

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
    m_option.setWrapMode(QTextOption::WrapAnywhere);
}

VLDiffLineBreaker::ShownLine VLDiffLineBreaker::shownLine(const ZODivDiffChunkLine& line,
                                                          bool showsCarriageReturnEnding) const
{
    const bool endsInCR = showsCarriageReturnEnding && line.rawContent().endsWith('\r');
    return shownLine(endsInCR ? line.content() + u'\r' : line.content(),
                     [this](char16_t picture) { return m_metrics.inFont(QChar(picture)); });
}

bool VLDiffLineBreaker::isShownAsItIs(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding)
{
    return line.isPrintableASCII() && line.content().size() <= maximumLineLength &&
           !(showsCarriageReturnEnding && line.rawContent().endsWith('\r'));
}

bool VLDiffLineBreaker::showsCarriageReturnEndings(const ZODivDiffChunk& chunk)
{
    bool hasCRLF = false;
    bool hasLF = false;
    for (const ZODivDiffChunkLine& line : chunk.lines()) {
        if (!line.isAddedLine() && !line.isDeletedLine())
            continue;
        (line.rawContent().endsWith('\r') ? hasCRLF : hasLF) = true;
        if (hasCRLF && hasLF)
            return true;
    }
    return false;
}

VLDiffLineBreaker::ShownLine
VLDiffLineBreaker::shownLine(const QString& content,
                             const std::function<bool(char16_t picture)>& fontHasPicture)
{
    struct Break {
        char16_t code;
        char16_t picture;
        const char* escape; // none for a picture in every font (the pilcrow is Latin-1)
    };
    static constexpr Break breaks[] = {{u'\r', 0x240D, "\\r"},
                                       {0x0085, 0x2424, "\\u0085"},
                                       {0x2028, 0x2424, "\\u2028"},
                                       {0x2029, 0x00B6, nullptr}};
    ShownLine shown;
    // Most lines hold no break and are shown as they are, sharing the diff's text: a diff of
    // hundreds of thousands of lines is shown and measured without copying each line.
    if (content.size() <= maximumLineLength &&
        std::none_of(content.cbegin(), content.cend(), [](QChar character) {
            // Every break is CR or past U+0084, so most characters take one comparison.
            const char16_t code = character.unicode();
            return (code == u'\r' || code >= 0x0085) &&
                   std::any_of(std::begin(breaks), std::end(breaks),
                               [&](const Break& b) { return b.code == code; });
        })) {
        shown.text = content;
        return shown;
    }
    const qsizetype length = std::min(content.size(), maximumLineLength);
    shown.text.reserve(length);
    for (qsizetype offset = 0; offset < length; ++offset) {
        const QChar character = content[offset];
        const auto found = std::find_if(std::begin(breaks), std::end(breaks),
                                        [&](const Break& b) { return b.code == character.unicode(); });
        if (found == std::end(breaks)) {
            shown.text += character;
            continue;
        }
        const QString mark = !found->escape || fontHasPicture(found->picture)
                                 ? QString(QChar(found->picture))
                                 : QString::fromLatin1(found->escape);
        shown.marks.append({offset, shown.text.size(), mark.size()});
        shown.text += mark;
    }
    if (content.size() > maximumLineLength)
        shown.text += QCoreApplication::translate("VLDiffLineBreaker", "… (%1 more characters)")
                          .arg(content.size() - maximumLineLength);
    return shown;
}

qsizetype VLDiffLineBreaker::ShownLine::shownOffset(qsizetype offset) const
{
    qsizetype shown = offset;
    for (const Mark& mark : marks) {
        if (mark.offset >= offset)
            break;
        shown += mark.length - 1;
    }
    return shown;
}

bool VLDiffLineBreaker::isMeasuredByColumns(const QString& text) const
{
    if (!m_isFixedPitch)
        return false;
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            return false;
    }
    return true;
}

int VLDiffLineBreaker::columnsPerLine(qreal width) const
{
    return qMax(1, int(std::floor(width / m_columnWidth)));
}

qreal VLDiffLineBreaker::heightOfText(const QString& text, qreal width) const
{
    if (isMeasuredByColumns(text)) {
        const qsizetype columns = columnsPerLine(width);
        return qMax<qsizetype>(1, (text.size() + columns - 1) / columns) * m_lineHeight;
    }
    QTextLayout textLayout(text, m_font);
    return layout(textLayout, width);
}

qreal VLDiffLineBreaker::heightOfLine(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding,
                                      qreal width) const
{
    if (measuresByCounting(line, showsCarriageReturnEnding))
        return estimatedHeightOfLine(line, width);
    return heightOfText(shownLine(line, showsCarriageReturnEnding).text, width);
}

qreal VLDiffLineBreaker::estimatedHeightOfLine(const ZODivDiffChunkLine& line, qreal width) const
{
    const qsizetype columns = columnsPerLine(width);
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
