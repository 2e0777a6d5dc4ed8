#pragma once

#include "KDTreeNode.h"
#include "VLDiffImageData.h"
#include "ZODivDiff.h"

#include <memory>
#include <optional>

class VLGitChangesetEntry;

// One row of a pull request's changeset: a changed file (as children a placeholder while its diff
// loads, or the diff's header followed by a header and a content row per chunk, or its picture, or
// the reason it has none), or the one row that says why the changeset could not be read.
// Identifiers come from the path and the head commit (and a chunk's number), so rows stay the same
// objects across loads while the head stays.
class VLPullRequestsChangesetItem : public KDTreeNode {
public:
    enum class Kind { File, DiffLoading, DiffHeader, ChunkHeader, Chunk, Image, Error };

    using EntryPointer = std::shared_ptr<const VLGitChangesetEntry>;

    static std::shared_ptr<VLPullRequestsChangesetItem> fileItemWithChangesetEntry(const EntryPointer& entry,
                                                                                   const QString& revision);
    static std::shared_ptr<VLPullRequestsChangesetItem> diffLoadingItem(const EntryPointer& entry,
                                                                        const QString& revision);
    static std::shared_ptr<VLPullRequestsChangesetItem>
    diffHeaderItemWithDiff(const ZODivDiff& diff, const EntryPointer& entry, const QString& revision);
    static std::shared_ptr<VLPullRequestsChangesetItem> chunkHeaderItemWithChunk(const ZODivDiffChunk& chunk,
                                                                                 qint64 chunkNumber,
                                                                                 const EntryPointer& entry,
                                                                                 const QString& revision);
    static std::shared_ptr<VLPullRequestsChangesetItem>
    chunkItemWithChunk(const ZODivDiffChunk& chunk, qint64 chunkNumber, const EntryPointer& entry,
                       const QString& revision);
    static std::shared_ptr<VLPullRequestsChangesetItem> imageItemWithImageData(const VLDiffImageDataPtr& data,
                                                                               const EntryPointer& entry,
                                                                               const QString& revision);
    // Under a file (with its entry), or at the top for the whole changeset (without).
    static std::shared_ptr<VLPullRequestsChangesetItem>
    errorItemWithMessage(const QString& message, const EntryPointer& entry, const QString& revision);

    VLPullRequestsChangesetItem(Kind kind, QString identifier);

    Kind kind() const { return m_kind; }
    // Only file rows can be selected.
    bool isSelectable() const { return m_kind == Kind::File; }
    // The changed file the row belongs to; none for the changeset's error row.
    const EntryPointer& changesetEntry() const { return m_changesetEntry; }
    // The head commit hash.
    const QString& revision() const { return m_revision; }
    const std::optional<ZODivDiff>& diff() const { return m_diff; }
    const std::optional<ZODivDiffChunk>& diffChunk() const { return m_diffChunk; }
    qint64 chunkNumber() const { return m_chunkNumber; }
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }
    const QString& message() const { return m_message; }

    VLPullRequestsChangesetItem* parentItem() const { return static_cast<VLPullRequestsChangesetItem*>(parentNode()); }

    // Takes over what the other item of the same identifier shows; answers whether that changed.
    bool updateWithItem(const VLPullRequestsChangesetItem& item);

private:
    Kind m_kind;
    EntryPointer m_changesetEntry;
    QString m_revision;
    std::optional<ZODivDiff> m_diff;
    std::optional<ZODivDiffChunk> m_diffChunk;
    qint64 m_chunkNumber = -1;
    VLDiffImageDataPtr m_diffImageData;
    QString m_message;
};
