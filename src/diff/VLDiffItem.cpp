/*
 * Creates diff rows, which need a nonzero type and a nonempty identifier, and finds a row's chunk
 * in the diff it holds.
 */
#include "VLDiffItem.h"

#include "Assert.h"

VLDiffItem::VLDiffItem(VLDiffItemType type, const QString& identifier)
    : m_type(type)
    , m_identifier(identifier)
{
    VL_ASSERT(qint64(type) != 0, "Invalid parameter not satisfying: type");
    VL_ASSERT(!identifier.isEmpty(), "Invalid parameter not satisfying: identifier");
}

std::shared_ptr<VLDiffItem> VLDiffItem::diffItemWithType(VLDiffItemType type, const QString& identifier)
{
    return std::make_shared<VLDiffItem>(type, identifier);
}

const ZODivDiffChunk* VLDiffItem::diffChunk() const
{
    if (!m_diff || m_diffChunkIndex == VLDiffItemNotFound || m_diffChunkIndex >= m_diff->chunks().size())
        return nullptr;
    // The pointer reaches into m_diff, so it must not be kept past the next setDiff().
    return &m_diff->chunks()[m_diffChunkIndex];
}
