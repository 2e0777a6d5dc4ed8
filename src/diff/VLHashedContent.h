#pragma once

#include <QString>

class ZODivDiff;
class ZODivDiffChunk;
class ZODivDiffChunkLine;

// What the diff rows read of the Git layer's diff values: content hashes that identify rows
// across reloads, and the sizes of a chunk's number columns.
class VLHashedContent {
public:
    // Of the summary text: equal while mode, status, binary and the counts are equal.
    static QString hashedHeaderContent(const ZODivDiff& diff);
    static QString hashedChunkContent(const ZODivDiffChunk& chunk);
    static bool isFileModeChanged(const ZODivDiff& diff);
    // The largest end (location + length) of the chunk's file ranges; 0 for none.
    static qint64 largestLineNumber(const ZODivDiffChunk& chunk);
    static qsizetype numberOfComparisons(const ZODivDiffChunk& chunk);
    // "+ ", "- " or " " before the line's text.
    static QString annotatedContent(const ZODivDiffChunkLine& line);
};
