#include "GitInlineDiffGenerator.h"

#include "StringRangeConverter.h"
#include "ZODivDiffChunk.h"

namespace {

double share(const QList<StringDiff::Element>& elements, const QString& text)
{
    qint64 length = 0;
    for (const StringDiff::Element& element : elements)
        length += element.range.length;
    const qsizetype characters = StringRangeConverter::numberOfCharacters(text);
    return characters == 0 ? (length == 0 ? 0.0 : 1.0) : double(length) / double(characters);
}

} // namespace

bool GitInlineDiffGenerator::hasChangedTooMuch(const StringDiff& stringDiff)
{
    return share(stringDiff.insertedElements(), stringDiff.currentString()) > maximumChangeRatio ||
           share(stringDiff.deletedElements(), stringDiff.originalString()) > maximumChangeRatio;
}

QList<GitInlineDiff> GitInlineDiffGenerator::inlineDiffsWithChunk(const ZODivDiffChunk& chunk) const
{
    QList<GitInlineDiff> result;
    if (chunk.fileRanges().size() != 2)
        return result;
    QList<const ZODivDiffChunkLine*> deleted;
    QList<const ZODivDiffChunkLine*> added;
    auto closeRuns = [&]() {
        if (!deleted.isEmpty() && deleted.size() == added.size()) {
            for (qsizetype i = 0; i < deleted.size(); ++i) {
                const QString& oldText = deleted[i]->content();
                const QString& newText = added[i]->content();
                // UTF-16 length bounds the character count from above: most lines skip the count.
                if ((oldText.size() > maximumLineLength &&
                     StringRangeConverter::numberOfCharacters(oldText) > maximumLineLength) ||
                    (newText.size() > maximumLineLength &&
                     StringRangeConverter::numberOfCharacters(newText) > maximumLineLength))
                    continue;
                StringDiff stringDiff = StringDiff::stringDiffWithCurrentString(newText, oldText);
                if (hasChangedTooMuch(stringDiff))
                    continue;
                result.append(GitInlineDiff(deleted[i]->oldLineNumber(), added[i]->newLineNumber(),
                                            std::move(stringDiff)));
            }
        }
        deleted.clear();
        added.clear();
    };
    for (const ZODivDiffChunkLine& line : chunk.lines()) {
        if (line.isContextLine())
            closeRuns();
        else if (line.isDeletedLine())
            deleted.append(&line);
        else if (line.isAddedLine())
            added.append(&line);
    }
    closeRuns();
    return result;
}
