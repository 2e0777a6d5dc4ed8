#pragma once

#include "VLCommitTreeItem.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class VLBackgroundSession;
class VLGitHistoryManager;
class VLGitRepository;
class VLGitTreeEntry;
class VLHistoryCommitTreeItemControllerDelegate;

// The rows of a commit's tree, loaded a level at a time: the top level (or the folder it is rooted
// at) on reload, a folder's children when asked, once, however often it is asked while its load
// runs. With a search pattern the top level is every entry below whose path contains it. A load
// that fails shows its reason in a row; a load superseded by a reload never shows. Without a
// commit hash the tree is empty. Main thread.
class VLHistoryCommitTreeItemController {
public:
    using Item = VLCommitTreeItem::Item;

    explicit VLHistoryCommitTreeItemController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLHistoryCommitTreeItemController();

    void setDelegate(VLHistoryCommitTreeItemControllerDelegate* delegate) { m_delegate = delegate; }
    const QString& commitHash() const { return m_commitHash; }
    void setCommitHash(const QString& commitHash) { m_commitHash = commitHash; }
    const QString& filePath() const { return m_filePath; }
    // Empty: the tree's top.
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    const QString& searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString& pattern) { m_searchPattern = pattern; }

    const QList<Item>& items() const { return m_items; }
    bool isLoading() const { return !m_foldersInFlight.isEmpty() || m_isLoadingTopLevel; }

    void reload();
    void reset();
    void loadChildItemsOfItem(const Item& item);
    bool hasLoadedChildItemsOfItem(const Item& item) const;
    Item itemForFilePath(const QString& filePath) const;
    // Plain substring of the path, case-sensitive; an empty pattern keeps every entry.
    static QList<VLGitTreeEntry> entriesMatchingPattern(const QList<VLGitTreeEntry>& entries, const QString& pattern);

private:
    void loadLevel(const std::optional<QString>& folderPath, const Item& folder);
    void didLoadLevel(const Item& folder, const QList<VLGitTreeEntry>& entries, const QString& failureReason);
    VLGitHistoryManager& historyManager();

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLHistoryCommitTreeItemControllerDelegate* m_delegate = nullptr;
    QString m_commitHash;
    QString m_filePath;
    QString m_searchPattern;
    QList<Item> m_items;
    QHash<QString, std::weak_ptr<VLCommitTreeItem>> m_itemsByFilePath;
    QSet<const VLCommitTreeItem*> m_loadedFolders;
    QSet<const VLCommitTreeItem*> m_foldersInFlight;
    bool m_isLoadingTopLevel = false;
    // Each load carries the generation it started in; a reload starts a new one.
    quint64 m_generation = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
