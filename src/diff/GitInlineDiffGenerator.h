#pragma once

#include "GitInlineDiff.h"

#include <QList>

class ZODivDiffChunk;

// Pairs the i-th deleted line of a block with its i-th added line when the block has as many of
// each, and keeps the pairs that changed at most three quarters of either text. Lines over 1,000
// characters are left out. Chunks of a combined (merge) diff get none.
class GitInlineDiffGenerator {
public:
    static constexpr qsizetype maximumLineLength = 1000;
    static constexpr double maximumChangeRatio = 0.75;

    QList<GitInlineDiff> inlineDiffsWithChunk(const ZODivDiffChunk& chunk) const;
    static bool hasChangedTooMuch(const StringDiff& stringDiff);
};
