/*
 * Finds what changed inside replaced lines of a diff chunk. Lines are paired by position within a
 * block, each pair is compared word by word, and pairs that are too long or too different drop out
 * of the result. Pairs too long for words have a separate path that compares their common start
 * and end; inlineDiffsWithChunk does not take it, so a caller wanting those spans asks per pair.
 * No state is kept between calls.
 */
#include "GitInlineDiffGenerator.h"

#include "StringRangeConverter.h"
#include "ZODivDiffChunk.h"

#include <algorithm>

namespace {

// Element lengths count user-perceived characters, so the divisor must too. An empty text would
// divide by zero: it counts as unchanged without elements and as fully changed with some.
double share(const QList<StringDiff::Element>& elements, const QString& text)
{
    qint64 length = 0;
    for (const StringDiff::Element& element : elements)
        length += element.range.length;
    const qsizetype characters = StringRangeConverter::numberOfCharacters(text);
    return characters == 0 ? (length == 0 ? 0.0 : 1.0) : double(length) / double(characters);
}

} // namespace

// Either side alone can reject the pair. Exactly three quarters still passes: 3 of 4 characters is
// 0.75, which is not greater than the limit.
bool GitInlineDiffGenerator::hasChangedTooMuch(const StringDiff& stringDiff)
{
    return share(stringDiff.insertedElements(), stringDiff.currentString()) > maximumChangeRatio ||
           share(stringDiff.deletedElements(), stringDiff.originalString()) > maximumChangeRatio;
}

QList<std::pair<qsizetype, qsizetype>>
GitInlineDiffGenerator::pairedLineIndexesWithChunk(const ZODivDiffChunk& chunk)
{
    QList<std::pair<qsizetype, qsizetype>> pairs;
    if (chunk.fileRanges().size() != 2)
        return pairs;
    QList<qsizetype> deleted;
    QList<qsizetype> added;
    // Ends a block. Two deleted lines followed by two added ones give two pairs; two followed by
    // three give none, since position no longer says which line replaced which. Both lists are
    // emptied either way.
    auto closeRuns = [&]() {
        if (!deleted.isEmpty() && deleted.size() == added.size()) {
            for (qsizetype i = 0; i < deleted.size(); ++i)
                pairs.append({deleted[i], added[i]});
        }
        deleted.clear();
        added.clear();
    };
    const QList<ZODivDiffChunkLine>& lines = chunk.lines();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines[index].isContextLine())
            closeRuns();
        else if (lines[index].isDeletedLine())
            deleted.append(index);
        else if (lines[index].isAddedLine())
            added.append(index);
    }
    // A chunk may end in a change with no context line after it.
    closeRuns();
    return pairs;
}

std::optional<StringDiff> GitInlineDiffGenerator::stringDiffOfPair(const ZODivDiffChunkLine& deletedLine,
                                                                   const ZODivDiffChunkLine& addedLine)
{
    const QString& oldText = deletedLine.content();
    const QString& newText = addedLine.content();
    // UTF-16 length bounds the character count from above: most lines skip the count.
    if ((oldText.size() > maximumLineLength && StringRangeConverter::numberOfCharacters(oldText) > maximumLineLength) ||
        (newText.size() > maximumLineLength && StringRangeConverter::numberOfCharacters(newText) > maximumLineLength))
        return std::nullopt;
    // The new text comes first in this call, the reverse of this function's own parameters.
    StringDiff stringDiff = StringDiff::stringDiffWithCurrentString(newText, oldText);
    if (hasChangedTooMuch(stringDiff))
        return std::nullopt;
    return stringDiff;
}

std::optional<GitInlineDiffGenerator::ChangedSpan>
GitInlineDiffGenerator::changedSpanOfLongPair(const ZODivDiffChunkLine& deletedLine,
                                              const ZODivDiffChunkLine& addedLine)
{
    const QString& oldText = deletedLine.content();
    const QString& newText = addedLine.content();
    // Measured in UTF-16 units, like the span that is returned.
    if (oldText.size() <= maximumLineLength && newText.size() <= maximumLineLength)
        return std::nullopt;
    const qsizetype shorter = std::min(oldText.size(), newText.size());
    qsizetype prefix = 0;
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    // Never between the halves of a surrogate pair.
    if (prefix > 0 && prefix < shorter && oldText[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    // The bound keeps the suffix out of the prefix. In miniature, "aa" against "aaa" has prefix 2
    // and suffix 0, so one unit was added; without it the deleted length would turn negative.
    while (suffix < shorter - prefix &&
           oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && suffix < shorter - prefix && oldText[oldText.size() - suffix].isLowSurrogate())
        --suffix;
    const ChangedSpan span{prefix, oldText.size() - prefix - suffix, newText.size() - prefix - suffix};
    // With 2,000 units on a side, up to 1,500 may lie in the span.
    if (double(span.deletedLength) > maximumChangeRatio * double(oldText.size()) ||
        double(span.addedLength) > maximumChangeRatio * double(newText.size()))
        return std::nullopt;
    return span;
}

QList<GitInlineDiff> GitInlineDiffGenerator::inlineDiffsWithChunk(const ZODivDiffChunk& chunk) const
{
    QList<GitInlineDiff> result;
    const QList<ZODivDiffChunkLine>& lines = chunk.lines();
    for (const auto& [deleted, added] : pairedLineIndexesWithChunk(chunk)) {
        // Rejected pairs are skipped, so the result can be shorter than the list of pairs.
        if (auto stringDiff = stringDiffOfPair(lines[deleted], lines[added]))
            result.append(GitInlineDiff(lines[deleted].oldLineNumber(), lines[added].newLineNumber(),
                                        std::move(*stringDiff)));
    }
    return result;
}
