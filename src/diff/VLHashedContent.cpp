/*
 * Derives from the Git layer's diff values the strings and sizes that diff rows need, computing
 * each afresh from its argument and keeping no state.
 */
#include "VLHashedContent.h"

#include "KDStringAdditions.h"
#include "VLDiffSummaryGenerator.h"
#include "ZODivDiff.h"

QString VLHashedContent::hashedHeaderContent(const ZODivDiff& diff)
{
    return KDMD5HexString(VLDiffSummaryGenerator().generateSummaryFromDiff(diff).toUtf8());
}

QString VLHashedContent::hashedChunkContent(const ZODivDiffChunk& chunk)
{
    return chunk.rawChunkDigest();
}

bool VLHashedContent::isFileModeChanged(const ZODivDiff& diff)
{
    // A mode of 0 on either side never counts as a change.
    return diff.originalFileMode() != 0 && diff.fileMode() != 0 && diff.originalFileMode() != diff.fileMode();
}

qint64 VLHashedContent::largestLineNumber(const ZODivDiffChunk& chunk)
{
    qint64 largest = 0;
    // Ranges 10+3 and 12+5 give 17, one past 16, the last line the second range covers.
    for (const ZODivLineRange& range : chunk.fileRanges())
        largest = qMax(largest, range.location + range.length);
    return largest;
}

qsizetype VLHashedContent::numberOfComparisons(const ZODivDiffChunk& chunk)
{
    return chunk.fileRanges().size();
}

QString VLHashedContent::annotatedContent(const ZODivDiffChunkLine& line)
{
    if (line.isAddedLine())
        return QStringLiteral("+ ") + line.content();
    if (line.isDeletedLine())
        return QStringLiteral("- ") + line.content();
    return QLatin1Char(' ') + line.content();
}
