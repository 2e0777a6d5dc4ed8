/*
 * Describes one row by a type and identifier given at construction, plus a diff and chunk index
 * that its owner replaces when the row is reused. diffChunk() combines the last two, so both must
 * come from the same load.
 */
#pragma once

#include "VLDiffItemType.h"
#include "ZODivDiff.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// One row of the working-copy diff. Rows are reused across reloads by identifier, and with them
// the line selection of their chunk.
class VLDiffItem {
public:
    VLDiffItem(VLDiffItemType type, const QString& identifier);
    static std::shared_ptr<VLDiffItem> diffItemWithType(VLDiffItemType type, const QString& identifier);

    VLDiffItemType type() const { return m_type; }
    const QString& identifier() const { return m_identifier; }
    const std::optional<ZODivDiff>& diff() const { return m_diff; }
    void setDiff(const std::optional<ZODivDiff>& diff) { m_diff = diff; }
    qsizetype diffChunkIndex() const { return m_diffChunkIndex; }
    void setDiffChunkIndex(qsizetype index) { m_diffChunkIndex = index; }
    // The row's chunk, or none without a valid index.
    const ZODivDiffChunk* diffChunk() const;

    const QSet<qsizetype>& selectedLineIndexes() const { return m_selectedLineIndexes; }
    // setDiff() and setDiffChunkIndex() leave the selection alone, which is how a reused row keeps
    // it.
    void setSelectedLineIndexes(const QSet<qsizetype>& indexes) { m_selectedLineIndexes = indexes; }

    // Chunk headers are the group rows, so this is the same test as isChunkHeaderType().
    bool isGroupItem() const { return m_type == VLDiffItemType::ChunkHeader; }
    bool isDiffHeaderType() const { return m_type == VLDiffItemType::DiffHeader; }
    bool isChunkHeaderType() const { return m_type == VLDiffItemType::ChunkHeader; }
    bool isChunkContentType() const { return m_type == VLDiffItemType::ChunkContent; }
    bool isEmptyDiffType() const { return m_type == VLDiffItemType::EmptyDiff; }

private:
    VLDiffItemType m_type;
    QString m_identifier;
    std::optional<ZODivDiff> m_diff;
    // Rows that stand for no chunk keep this value, and diffChunk() then returns null.
    qsizetype m_diffChunkIndex = VLDiffItemNotFound;
    QSet<qsizetype> m_selectedLineIndexes;
};
