#pragma once

#include <QCache>
#include <QString>

class ZODivDiffChunk;

// Heights of chunk content rows per chunk text and column width, since measuring lays out the
// text. The key holds neither file nor font: equal texts share heights, and a change of the view
// styles needs clear(). Bounded by count, since every width met while resizing adds keys.
// Main thread.
class VLDiffChunkContentRowHeightCache {
public:
    static constexpr qsizetype maximumNumberOfHeights = 10000;

    qreal rowHeightForDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);
    static qreal calculateRowHeightForDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);
    static QString keyWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);
    void clear() { m_cache.clear(); }
    qsizetype count() const { return m_cache.size(); }

private:
    QCache<QString, qreal> m_cache{maximumNumberOfHeights};
};
