#pragma once

#include "VLRepositorySidebarItem.h"
#include "VLTagsSortSettings.h"

#include <QHash>
#include <memory>

class VLGitRemote;
class VLGitRepository;
class VLGitSubmodule;

// Makes fresh sidebar rows from one repository's records, a group at a time: which workspace items
// exist, how refs fall into folders by the "/" in their names, the order of tags, and the
// identifier of every row, which denotes the same thing across launches. Keeps no rows between
// calls. Main thread only (reads records of the main context).
class VLRepositorySidebarItemLoader {
public:
    explicit VLRepositorySidebarItemLoader(std::shared_ptr<VLGitRepository> repository);

    bool groupsRefs() const { return m_groupsRefs; }
    void setGroupsRefs(bool groupsRefs) { m_groupsRefs = groupsRefs; }
    bool showsReflog() const { return m_showsReflog; }
    void setShowsReflog(bool showsReflog) { m_showsReflog = showsReflog; }
    const VLTagsSortSettings& tagsSortSettings() const { return m_tagsSortSettings; }
    void setTagsSortSettings(const VLTagsSortSettings& settings) { m_tagsSortSettings = settings; }

    QList<KDTreeNode::Pointer> makeWorkspaceItems() const;
    QList<KDTreeNode::Pointer> makeBranchItems();
    QList<KDTreeNode::Pointer> makeTagItems();
    QList<KDTreeNode::Pointer> makeRemoteItems();
    QList<KDTreeNode::Pointer> makeSubmoduleItems() const;

    QList<KDTreeNode::Pointer> itemsWithRefs(const QList<std::shared_ptr<VLGitRef>>& refs) const;
    QList<KDTreeNode::Pointer> groupedItemsWithRefs(const QList<std::shared_ptr<VLGitRef>>& refs);

    // 13, 14 or 16 for a branch, tag or remote branch; none for any other ref.
    static std::optional<VLRepositorySidebarItemType> sidebarItemTypeForRef(const VLGitRef& ref);
    // A remote branch's name without its remote's; a detached HEAD's short commit hash.
    static QString refNameForRef(const VLGitRef& ref);
    // The identifier of the ref's own row in the present grouping mode.
    QString identifierForRef(const VLGitRef& ref) const;
    QString makeIdentifierPrefixForRef(const VLGitRef& ref, bool isRefGroup) const;
    static QString makeIdentifierForRemote(const VLGitRemote& remote);
    static QString makeIdentifierForSubmodule(const VLGitSubmodule& submodule);
    // Top-level rows by title (numbers by value, case ignored), descending in mode 2.
    QList<KDTreeNode::Pointer> sortedTagItemsFromLoadedItems(QList<KDTreeNode::Pointer> items) const;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    bool m_groupsRefs = true;
    bool m_showsReflog = false;
    VLTagsSortSettings m_tagsSortSettings;
    // Folders and rows of one grouping pass by the name prefix they stand for.
    QHash<QString, VLRepositorySidebarItem*> m_groupedTagsCache;
};
