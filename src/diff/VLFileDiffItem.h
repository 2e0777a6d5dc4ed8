/*
 * Holds a row as a type, a diff and a chunk index, from which the chunk is looked up when asked
 * for. The static makers pair each type with a fitting index; the constructor checks nothing.
 */
#pragma once

#include "VLDiffItemType.h"
#include "ZODivDiff.h"

// One row of a history file diff; rows are made afresh on every load.
class VLFileDiffItem {
public:
    VLFileDiffItem(VLDiffItemType type, ZODivDiff diff, qsizetype diffChunkIndex);
    static VLFileDiffItem diffHeaderItemWithDiff(const ZODivDiff& diff);
    static VLFileDiffItem diffChunkHeaderItemWithDiff(const ZODivDiff& diff, qsizetype diffChunkIndex);
    static VLFileDiffItem diffChunkItemWithDiff(const ZODivDiff& diff, qsizetype diffChunkIndex);

    VLDiffItemType type() const { return m_type; }
    const ZODivDiff& diff() const { return m_diff; }
    qsizetype diffChunkIndex() const { return m_diffChunkIndex; }
    // Null for a row without a chunk or an index past the end.
    const ZODivDiffChunk* diffChunk() const;
    bool isGroupItem() const { return m_type == VLDiffItemType::ChunkHeader; }

private:
    VLDiffItemType m_type;
    ZODivDiff m_diff;
    qsizetype m_diffChunkIndex;
};
