#pragma once

#include <QtGlobal>
#include <limits>

enum class VLDiffItemType : qint64 {
    DiffHeader = 1,
    ChunkHeader = 2,
    ChunkContent = 3,
    BinaryDiff = 4,
    EmptyDiff = 5,
    LoadingDiff = 6,
};

// The index of rows without a chunk.
inline constexpr qsizetype VLDiffItemNotFound = std::numeric_limits<qsizetype>::max();
