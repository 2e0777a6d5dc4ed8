#include "VLWorkingCopyFileListModel.h"

#include "VLGitFileIcons.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyViewStyles.h"

#include <QApplication>
#include <QCollator>
#include <QMimeData>
#include <QPalette>
#include <QUrl>
#include <algorithm>

namespace {

QString unmergedDescription(const VLGitWorkingTreeEntry& entry)
{
    if (entry.isUnmergedStatusBothModified())
        return VLWorkingCopyFileListModel::tr("Both Modified");
    if (entry.isUnmergedStatusBothDeleted())
        return VLWorkingCopyFileListModel::tr("Both Deleted");
    if (entry.isUnmergedStatusBothAdded())
        return VLWorkingCopyFileListModel::tr("Both Added");
    if (entry.isUnmergedStatusAddedByThem())
        return VLWorkingCopyFileListModel::tr("Added By Them");
    if (entry.isUnmergedStatusAddedByUs())
        return VLWorkingCopyFileListModel::tr("Added By Us");
    if (entry.isUnmergedStatusDeletedByThem())
        return VLWorkingCopyFileListModel::tr("Deleted By Them");
    return VLWorkingCopyFileListModel::tr("Deleted By Us");
}

// Conflicts first, then staged, unstaged, unchanged, untracked and ignored; by path within each.
void sortEntries(QList<VLGitWorkingTreeEntry>& entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const VLGitWorkingTreeEntry& a, const VLGitWorkingTreeEntry& b) {
                         if (a.fileStatusOrder() != b.fileStatusOrder())
                             return a.fileStatusOrder() > b.fileStatusOrder();
                         return collator.compare(a.path(), b.path()) < 0;
                     });
}

} // namespace

int VLWorkingCopyFileListModel::stagingStatusForEntry(const VLGitWorkingTreeEntry& entry)
{
    if (entry.canBeStaged() && entry.canBeUnstaged())
        return -1;
    return entry.canBeUnstaged() ? 1 : 0;
}

bool VLWorkingCopyFileListModel::isStageable(const VLGitWorkingTreeEntry& entry)
{
    return !entry.isIgnored() && (entry.canBeStaged() || entry.canBeUnstaged());
}

QString VLWorkingCopyFileListModel::displayTitleForEntry(const VLGitWorkingTreeEntry& entry, bool treeMode)
{
    QString title = treeMode ? entry.fileName() : entry.path();
    if (entry.isSubmodule() && entry.currentSubmoduleRevision())
        title += QStringLiteral(" (@%1)").arg(
            VLGitViewHelpers::shortCommitHashFromCommitHash(*entry.currentSubmoduleRevision()));
    if (entry.isRenamed()) {
        if (const auto original = entry.originalRelativePath())
            title = QStringLiteral("%1 → %2").arg(*original, title);
    }
    return title;
}

QString VLWorkingCopyFileListModel::statusToolTipForEntry(const VLGitWorkingTreeEntry& entry)
{
    if (entry.isUnmerged())
        return tr("File requires merging: %1").arg(unmergedDescription(entry));
    return tr("Staged changes to be committed: %1")
               .arg(VLGitViewHelpers::displayTitleForFileStatus(entry.leftStatus())) +
           QLatin1Char('\n') +
           tr("Changed but unstaged: %1")
               .arg(VLGitViewHelpers::displayTitleForFileStatus(entry.rightStatus()));
}

QString VLWorkingCopyFileListModel::identifierForEntry(const VLGitWorkingTreeEntry& entry)
{
    return (entry.isDirectory() ? QStringLiteral("dir:") : QStringLiteral("file:")) + entry.path();
}

VLWorkingCopyFileListModel::VLWorkingCopyFileListModel(std::shared_ptr<VLGitRepository> repository,
                                                       QObject* parent)
    : QAbstractItemModel(parent)
    , m_repository(std::move(repository))
{
}

VLWorkingCopyFileListModel::~VLWorkingCopyFileListModel() = default;

bool VLWorkingCopyFileListModel::isTree() const
{
    // A filter shows the matching paths as a list in both modes.
    return m_viewMode == VLWorkingTreeViewMode::Tree && m_filterString.isEmpty();
}

void VLWorkingCopyFileListModel::reload()
{
    beginResetModel();
    m_root.children.clear();
    m_nodesByIdentifier.clear();
    m_markedRows.clear();
    if (m_repository) {
        const VLGitWorkingTree& workingTree = m_repository->workingTree();
        if (isTree()) {
            QHash<QByteArray, QList<VLGitWorkingTreeEntry>> childrenByFolder;
            QList<VLGitWorkingTreeEntry> roots;
            for (const VLGitWorkingTreeEntry& entry : workingTree.workingTreeEntries()) {
                if (entry.parentDirectoryPath().isEmpty())
                    roots.append(entry);
                else
                    childrenByFolder[entry.parentDirectoryPath()].append(entry);
            }
            addChildren(m_root, roots, childrenByFolder);
        } else {
            QList<VLGitWorkingTreeEntry> entries;
            for (const VLGitWorkingTreeEntry& entry : workingTree.workingTreeEntries()) {
                // Folder entries of a tree load summarise their files, which the list shows.
                if (workingTree.showsDirectories() && entry.isDirectory())
                    continue;
                if (m_filterString.isEmpty() || entry.path().contains(m_filterString))
                    entries.append(entry);
            }
            addChildren(m_root, entries, {});
        }
    }
    endResetModel();
}

void VLWorkingCopyFileListModel::addChildren(
    Node& parent, const QList<VLGitWorkingTreeEntry>& entries,
    const QHash<QByteArray, QList<VLGitWorkingTreeEntry>>& childrenByFolder)
{
    QList<VLGitWorkingTreeEntry> sorted = entries;
    sortEntries(sorted);
    parent.children.reserve(sorted.size());
    for (const VLGitWorkingTreeEntry& entry : sorted) {
        auto node = std::make_unique<Node>();
        node->entry = entry;
        node->parent = &parent;
        node->row = int(parent.children.size());
        m_nodesByIdentifier.insert(identifierForEntry(entry), node.get());
        if (entry.isDirectory()) {
            const auto children = childrenByFolder.constFind(entry.filePath());
            if (children != childrenByFolder.constEnd())
                addChildren(*node, *children, childrenByFolder);
        }
        parent.children.push_back(std::move(node));
    }
}

VLWorkingCopyFileListModel::Node* VLWorkingCopyFileListModel::nodeForIndex(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : const_cast<Node*>(&m_root);
}

std::optional<VLGitWorkingTreeEntry> VLWorkingCopyFileListModel::entryForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return nodeForIndex(index)->entry;
}

QModelIndex VLWorkingCopyFileListModel::indexForIdentifier(const QString& identifier) const
{
    Node* node = m_nodesByIdentifier.value(identifier);
    return node ? createIndex(node->row, 0, node) : QModelIndex();
}

void VLWorkingCopyFileListModel::markRow(const QModelIndex& index, bool staged)
{
    const auto entry = entryForIndex(index);
    if (!entry)
        return;
    m_markedRows.insert(identifierForEntry(*entry), staged);
    const QModelIndex statusIndex = index.siblingAtColumn(StatusColumn);
    Q_EMIT dataChanged(statusIndex, statusIndex, {Qt::CheckStateRole});
}

QModelIndex VLWorkingCopyFileListModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeForIndex(parent);
    if (row < 0 || row >= int(node->children.size()) || column < 0 || column > FileNameColumn)
        return {};
    return createIndex(row, column, node->children[std::size_t(row)].get());
}

QModelIndex VLWorkingCopyFileListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    Node* parent = nodeForIndex(child)->parent;
    return parent == &m_root || !parent ? QModelIndex() : createIndex(parent->row, 0, parent);
}

int VLWorkingCopyFileListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(nodeForIndex(parent)->children.size());
}

int VLWorkingCopyFileListModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant VLWorkingCopyFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const VLGitWorkingTreeEntry& entry = nodeForIndex(index)->entry;
    switch (role) {
    case IdentifierRole:
        return identifierForEntry(entry);
    case LeftStatusRole:
        return unsigned(entry.leftStatus());
    case RightStatusRole:
        return unsigned(entry.rightStatus());
    case Qt::ToolTipRole:
        return index.column() == StatusColumn ? statusToolTipForEntry(entry) : entry.path();
    case Qt::BackgroundRole:
        if (entry.isUnmerged())
            return VLViewStyles::repository().workingCopy().unmergedItemRowBackgroundColor;
        return {};
    default:
        break;
    }
    if (index.column() == StatusColumn) {
        if (role != Qt::CheckStateRole)
            return {};
        const auto marked = m_markedRows.constFind(identifierForEntry(entry));
        if (marked != m_markedRows.constEnd())
            return *marked ? Qt::Checked : Qt::Unchecked;
        switch (stagingStatusForEntry(entry)) {
        case -1:
            return Qt::PartiallyChecked;
        case 1:
            return Qt::Checked;
        default:
            return Qt::Unchecked;
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return displayTitleForEntry(entry, isTree());
    case Qt::DecorationRole:
        return VLGitFileIcons::fileIconForWorkingTreeEntry(entry);
    case Qt::ForegroundRole:
        if (entry.isIgnored() || entry.isAssumeUnchanged())
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

bool VLWorkingCopyFileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != StatusColumn || !(flags(index) & Qt::ItemIsEnabled))
        return false;
    const VLGitWorkingTreeEntry& entry = nodeForIndex(index)->entry;
    if (!isStageable(entry) || m_markedRows.contains(identifierForEntry(entry)))
        return false;
    // A mixed box stages what is left: a click on it asks for "on".
    const bool stage = stagingStatusForEntry(entry) == -1 || value.toInt() != Qt::Unchecked;
    if (m_stagingHandler)
        m_stagingHandler(index, stage);
    return true;
}

Qt::ItemFlags VLWorkingCopyFileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == StatusColumn) {
        const VLGitWorkingTreeEntry& entry = nodeForIndex(index)->entry;
        if (isStageable(entry) && !m_markedRows.contains(identifierForEntry(entry)))
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QStringList VLWorkingCopyFileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* VLWorkingCopyFileListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    QSet<const Node*> seen;
    for (const QModelIndex& index : indexes) {
        const Node* node = nodeForIndex(index);
        if (!index.isValid() || seen.contains(node))
            continue;
        seen.insert(node);
        // A deleted file has nothing to hand over.
        if (!node->entry.isDeleted())
            urls.append(node->entry.absoluteFileURL());
    }
    if (urls.isEmpty())
        return nullptr;
    auto* mimeData = new QMimeData;
    mimeData->setUrls(urls);
    return mimeData;
}

Qt::DropActions VLWorkingCopyFileListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
