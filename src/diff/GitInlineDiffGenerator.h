#pragma once

#include "GitInlineDiff.h"

#include <QList>
#include <optional>
#include <utility>

class ZODivDiffChunk;
class ZODivDiffChunkLine;

// Pairs the i-th deleted line of a block with its i-th added line when the block has as many of
// each, and keeps the pairs that changed at most three quarters of either text. Lines over 1,000
// characters get the span between their common start and end instead of words. Chunks of a
// combined (merge) diff get none.
class GitInlineDiffGenerator {
public:
    static constexpr qsizetype maximumLineLength = 1000;
    static constexpr double maximumChangeRatio = 0.75;

    QList<GitInlineDiff> inlineDiffsWithChunk(const ZODivDiffChunk& chunk) const;
    // The pairs as indexes into the chunk's lines (deleted, added), with no words compared yet.
    static QList<std::pair<qsizetype, qsizetype>> pairedLineIndexesWithChunk(const ZODivDiffChunk& chunk);
    // The changed words of a pair; none when a line is too long or the pair changed too much.
    static std::optional<StringDiff> stringDiffOfPair(const ZODivDiffChunkLine& deletedLine,
                                                      const ZODivDiffChunkLine& addedLine);
    static bool hasChangedTooMuch(const StringDiff& stringDiff);

    // A pair too long to compare word by word changed between what both lines begin and end with:
    // from start, that many UTF-16 units of the deleted line and of the added one.
    struct ChangedSpan {
        qsizetype start = 0;
        qsizetype deletedLength = 0;
        qsizetype addedLength = 0;
    };
    // None for a pair short enough for words, or one that changed more than three quarters.
    static std::optional<ChangedSpan> changedSpanOfLongPair(const ZODivDiffChunkLine& deletedLine,
                                                            const ZODivDiffChunkLine& addedLine);
};
