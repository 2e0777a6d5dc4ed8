/*
 * Answers the outline's queries by looking up the item behind an index and reading the requested
 * role from it. A file's display text is put together by asking data again for the status and path
 * roles, so it agrees with what those roles return separately. Accessibility gets the same text as
 * display.
 */
#include "VLPullRequestsChangesetModel.h"

#include "VLGitChangesetEntry.h"
#include "VLGitViewHelpers.h"
#include "VLPullRequestsChangesetItem.h"

namespace {

using Item = VLPullRequestsChangesetItem;

QString pathText(const VLGitChangesetEntry& entry)
{
    // A move from a.txt to b.txt reads "a.txt → b.txt"; a missing old path, or one equal to the
    // new path, gives the path alone.
    if (entry.oldFilePath && *entry.oldFilePath != entry.filePath)
        return *entry.oldFilePath + QStringLiteral(" → ") + entry.filePath;
    return entry.filePath;
}

} // namespace

VLPullRequestsChangesetItem* VLPullRequestsChangesetModel::itemForIndex(const QModelIndex& index) const
{
    // The cast is unchecked, so the nodes of this model must be changeset items. A null node stays
    // null, which data and flags test for.
    return static_cast<Item*>(nodeForIndex(index));
}

QVariant VLPullRequestsChangesetModel::data(const QModelIndex& index, int role) const
{
    const Item* item = itemForIndex(index);
    if (!item)
        return {};
    switch (role) {
    case KindRole:
        return int(item->kind());
    case IdentifierRole:
        return item->identifier();
    case FileStatusRole:
        return item->changesetEntry() ? QVariant(VLGitViewHelpers::displayTitleForFileStatus(item->changesetEntry()->fileStatus))
                                      : QVariant();
    case FilePathRole:
        return item->changesetEntry() ? QVariant(pathText(*item->changesetEntry())) : QVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (item->kind()) {
        case Item::Kind::File:
            return data(index, FileStatusRole).toString() + QLatin1Char(' ') + data(index, FilePathRole).toString();
        case Item::Kind::DiffLoading:
            return tr("Loading…");
        case Item::Kind::DiffHeader:
            return item->changesetEntry() ? QVariant(item->changesetEntry()->filePath) : QVariant();
        case Item::Kind::ChunkHeader:
            return item->diffChunk() ? QVariant(item->diffChunk()->header()) : QVariant();
        case Item::Kind::Chunk:
            return item->diffChunk() ? QVariant(item->diffChunk()->content()) : QVariant();
        case Item::Kind::Image:
            return tr("Image");
        case Item::Kind::Error:
            return item->message();
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags VLPullRequestsChangesetModel::flags(const QModelIndex& index) const
{
    const Item* item = itemForIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    // A row that cannot be selected stays enabled, so it is not shown or treated as disabled.
    return item->isSelectable() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}
