/*
 * Builds the rows of a changeset tree, from a file down to its diff, chunks, image or error, and
 * refreshes an existing row from a newly built one. Each factory fills only the fields its kind
 * uses and derives the identifier from the path, the revision and a suffix for the kind. Equal
 * inputs therefore give equal identifiers, by which a new row can be paired with an old one.
 * updateWithItem then takes over the new contents and reports whether they differ.
 */
#include "VLPullRequestsChangesetItem.h"

#include "VLGitChangesetEntry.h"

namespace {

using Item = VLPullRequestsChangesetItem;

// A missing entry gives an empty path, so items can be built without one; their identifiers then
// rest on the revision and the suffix.
QString pathOf(const Item::EntryPointer& entry)
{
    return entry ? entry->filePath : QString();
}

// Compares by value, since a reloaded changeset brings new entry objects for unchanged files. Two
// missing entries are equal, a missing and a present one are not.
bool sameEntry(const Item::EntryPointer& a, const Item::EntryPointer& b)
{
    if (!a || !b)
        return a == b;
    return a->filePath == b->filePath && a->oldFilePath == b->oldFilePath && a->fileStatus == b->fileStatus &&
           a->linesAdded == b->linesAdded && a->linesDeleted == b->linesDeleted && a->objectHash == b->objectHash;
}

} // namespace

VLPullRequestsChangesetItem::VLPullRequestsChangesetItem(Kind kind, QString identifier)
    : KDTreeNode(std::move(identifier))
    , m_kind(kind)
{
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::fileItemWithChangesetEntry(const EntryPointer& entry,
                                                                             const QString& revision)
{
    // The suffix keeps the rows of one file apart, as path and revision are the same for all of
    // them.
    auto item = std::make_shared<Item>(Kind::File, pathOf(entry) + revision + QStringLiteral("FileItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    return item;
}

// The placeholder carries no diff, only the entry and revision.
std::shared_ptr<Item> VLPullRequestsChangesetItem::diffLoadingItem(const EntryPointer& entry, const QString& revision)
{
    auto item = std::make_shared<Item>(Kind::DiffLoading, pathOf(entry) + revision + QStringLiteral("DiffLoadingItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    return item;
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::diffHeaderItemWithDiff(const ZODivDiff& diff,
                                                                         const EntryPointer& entry,
                                                                         const QString& revision)
{
    auto item = std::make_shared<Item>(Kind::DiffHeader, pathOf(entry) + revision + QStringLiteral("DiffHeaderItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    item->m_diff = diff;
    return item;
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::chunkHeaderItemWithChunk(const ZODivDiffChunk& chunk,
                                                                           qint64 chunkNumber,
                                                                           const EntryPointer& entry,
                                                                           const QString& revision)
{
    // The number in front separates the chunks of one file: chunk 2 of "a.cpp" at revision "abc"
    // becomes "2a.cppabcChunkHeaderItem", and its content row "2a.cppabcChunkItem". Changing
    // either suffix to match the other would make the two collide.
    auto item = std::make_shared<Item>(Kind::ChunkHeader, QString::number(chunkNumber) + pathOf(entry) + revision +
                                                              QStringLiteral("ChunkHeaderItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    item->m_diffChunk = chunk;
    item->m_chunkNumber = chunkNumber;
    return item;
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::chunkItemWithChunk(const ZODivDiffChunk& chunk, qint64 chunkNumber,
                                                                     const EntryPointer& entry,
                                                                     const QString& revision)
{
    // Shares number, path and revision with the header row of the same chunk, so only the suffix
    // tells them apart.
    auto item = std::make_shared<Item>(Kind::Chunk, QString::number(chunkNumber) + pathOf(entry) + revision +
                                                        QStringLiteral("ChunkItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    item->m_diffChunk = chunk;
    item->m_chunkNumber = chunkNumber;
    return item;
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::imageItemWithImageData(const VLDiffImageDataPtr& data,
                                                                         const EntryPointer& entry,
                                                                         const QString& revision)
{
    auto item = std::make_shared<Item>(Kind::Image, pathOf(entry) + revision + QStringLiteral("DiffImageItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    item->m_diffImageData = data;
    return item;
}

std::shared_ptr<Item> VLPullRequestsChangesetItem::errorItemWithMessage(const QString& message,
                                                                       const EntryPointer& entry,
                                                                       const QString& revision)
{
    // The message is not part of the identifier, so another error for the same file and revision
    // keeps the identity and shows up as a change in updateWithItem.
    auto item = std::make_shared<Item>(Kind::Error, pathOf(entry) + revision + QStringLiteral("ErrorItem"));
    item->m_changesetEntry = entry;
    item->m_revision = revision;
    item->m_message = message;
    return item;
}

// Takes over the other item's contents and returns true if they differ from the present ones. The
// identifier is left as it is, so the caller should pass an item that stands for the same row.
bool VLPullRequestsChangesetItem::updateWithItem(const VLPullRequestsChangesetItem& item)
{
    // An item of another kind is refused: nothing is copied, and the result is the same false as
    // for equal contents.
    if (item.m_kind != m_kind)
        return false;
    bool changed = !sameEntry(m_changesetEntry, item.m_changesetEntry) || m_revision != item.m_revision;
    switch (m_kind) {
    case Kind::DiffHeader:
        // A diff missing on either side counts as a change; otherwise the raw texts are compared.
        changed = changed || !m_diff || !item.m_diff || m_diff->rawDiff() != item.m_diff->rawDiff();
        break;
    case Kind::ChunkHeader:
    case Kind::Chunk:
        // Compares the chunk's raw text. The chunk number is copied below but does not count as a
        // change by itself.
        changed = changed || !m_diffChunk || !item.m_diffChunk ||
                  m_diffChunk->rawChunk() != item.m_diffChunk->rawChunk();
        break;
    case Kind::Image:
        // Compares the pointers and not the pixels, so image data loaded anew counts as changed
        // even if it looks the same.
        changed = changed || m_diffImageData != item.m_diffImageData;
        break;
    case Kind::Error:
        changed = changed || m_message != item.m_message;
        break;
    // These kinds show nothing beyond the entry and the revision, which were compared above.
    case Kind::File:
    case Kind::DiffLoading:
        break;
    }
    // Copied even when nothing changed, so the item refers to the current entry and lets go of the
    // former one. Fields the kind does not use are copied too, in their default state.
    m_changesetEntry = item.m_changesetEntry;
    m_revision = item.m_revision;
    m_diff = item.m_diff;
    m_diffChunk = item.m_diffChunk;
    m_chunkNumber = item.m_chunkNumber;
    m_diffImageData = item.m_diffImageData;
    m_message = item.m_message;
    return changed;
}
