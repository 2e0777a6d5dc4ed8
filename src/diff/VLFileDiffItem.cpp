/*
 * Builds the three kinds of row, each with its own diff value, and finds a row's chunk by index on
 * demand. The header row carries VLDiffItemNotFound in place of an index.
 */
#include "VLFileDiffItem.h"

VLFileDiffItem::VLFileDiffItem(VLDiffItemType type, ZODivDiff diff, qsizetype diffChunkIndex)
    : m_type(type)
    , m_diff(std::move(diff))
    , m_diffChunkIndex(diffChunkIndex)
{
}

VLFileDiffItem VLFileDiffItem::diffHeaderItemWithDiff(const ZODivDiff& diff)
{
    return VLFileDiffItem(VLDiffItemType::DiffHeader, diff, VLDiffItemNotFound);
}

VLFileDiffItem VLFileDiffItem::diffChunkHeaderItemWithDiff(const ZODivDiff& diff, qsizetype diffChunkIndex)
{
    return VLFileDiffItem(VLDiffItemType::ChunkHeader, diff, diffChunkIndex);
}

VLFileDiffItem VLFileDiffItem::diffChunkItemWithDiff(const ZODivDiff& diff, qsizetype diffChunkIndex)
{
    return VLFileDiffItem(VLDiffItemType::ChunkContent, diff, diffChunkIndex);
}

const ZODivDiffChunk* VLFileDiffItem::diffChunk() const
{
    if (m_diffChunkIndex == VLDiffItemNotFound || m_diffChunkIndex >= m_diff.chunks().size())
        return nullptr;
    // Points into the row's own diff, so it must not be used once the row is gone.
    return &m_diff.chunks()[m_diffChunkIndex];
}
