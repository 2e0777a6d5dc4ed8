/*
 * Answers a row's height from a cache keyed by the chunk's hashed content and the width, and
 * measures the chunk through the cell view's static method only on a miss.
 */
#include "VLDiffChunkContentRowHeightCache.h"

#include "VLDiffChunkContentCellView.h"
#include "VLHashedContent.h"

qreal VLDiffChunkContentRowHeightCache::rowHeightForDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    const QString key = keyWithDiffChunk(diffChunk, width);
    // A height of 0 is never kept, so such a chunk is measured again.
    if (const qreal* height = m_cache.object(key))
        return *height;
    const qreal height = calculateRowHeightForDiffChunk(diffChunk, width);
    if (height != 0)
        m_cache.insert(key, new qreal(height));
    return height;
}

qreal VLDiffChunkContentRowHeightCache::calculateRowHeightForDiffChunk(const ZODivDiffChunk& diffChunk,
                                                                       qreal width)
{
    return VLDiffChunkContentCellView::heightWithDiffChunk(diffChunk, width);
}

QString VLDiffChunkContentRowHeightCache::keyWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    // number() keeps six significant digits, so widths of 800.1234 and 800.1231 share the key's
    // 800.123.
    return VLHashedContent::hashedChunkContent(diffChunk) + QLatin1Char('@') + QString::number(width);
}
