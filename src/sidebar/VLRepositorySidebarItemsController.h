#pragma once

#include "KDTreeManager.h"
#include "KDTreeManagerDelegate.h"
#include "VLRepositorySidebarItem.h"
#include "VLTagsSortSettings.h"

#include <memory>
#include <optional>
#include <utility>

class VLGitBranch;
enum class VLGitRefType;
class VLGitRepository;
class VLUpdateChangeset;
class VLRepositorySidebarItemLoader;
class VLRepositorySidebarItemsControllerDelegate;

// The item tree of one repository's sidebar: five fixed groups (workspace, branches, tags,
// remotes, submodules) whose rows the loader makes. The first reload fills everything at once;
// later reloads bring the named groups up to date row by row, so rows that stay keep their
// expansion and selection. Main thread only.
class VLRepositorySidebarItemsController : private KDTreeManagerDelegate {
public:
    // The section bits of reloadWithOptions.
    enum Section { Workspace = 1, Branches = 2, Tags = 4, Remotes = 8, Submodules = 16, AllSections = 31 };

    explicit VLRepositorySidebarItemsController(std::shared_ptr<VLGitRepository> repository);
    ~VLRepositorySidebarItemsController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    VLRepositorySidebarItemsControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLRepositorySidebarItemsControllerDelegate* delegate) { m_delegate = delegate; }

    // They take effect with the next reload of the groups they touch.
    bool groupsRefItems() const;
    void setGroupsRefItems(bool groupsRefItems);
    bool showsReflog() const;
    void setShowsReflog(bool showsReflog);
    const VLTagsSortSettings& tagsSortSettings() const;
    void setTagsSortSettings(const VLTagsSortSettings& settings);

    bool isInitialReload() const { return m_initialReload; }
    // The five groups, in the order shown.
    const QList<KDTreeNode::Pointer>& sidebarItems() const { return m_treeManager.rootNodes(); }
    const KDTreeManager& treeManager() const { return m_treeManager; }
    VLRepositorySidebarItemLoader& loader() { return *m_loader; }

    void reload() { reloadWithOptions(AllSections); }
    void reloadWithOptions(int options);
    void reloadWorkspaceSection() { reloadWithOptions(Workspace); }
    void reloadBranchesSection() { reloadWithOptions(Branches); }
    void reloadTagsSection() { reloadWithOptions(Tags); }
    void reloadRemotesSection() { reloadWithOptions(Remotes); }
    void reloadSubmodulesSection() { reloadWithOptions(Submodules); }
    // Brings the Branches group up to date from what one update of the branch records changed,
    // touching only the rows of those branches and their folders, so that one branch moved or added
    // among thousands costs no reload of the group. Answers false, having changed nothing, when the
    // change needs the group rebuilt (a rename, a detached HEAD, a record it cannot read, more new
    // branches than are placed sooner one by one); the caller then reloads the group.
    bool updateBranchesWithChangeset(const VLUpdateChangeset& changeset);
    // While an update of the branches or the remotes is reported: the identifier of the one row of
    // the group it removed and of the one it added, as a rename arrives (git's refs and remotes know
    // no rename, only a name gone and a new one). A branch that went alone and one that comes alone
    // in the next update of the branches are such a pair too: git deletes the old name before it
    // writes the new one, and a read in between sees only the first half.
    const std::optional<std::pair<QString, QString>>& replacedItemIdentifiers() const
    {
        return m_replacedItemIdentifiers;
    }

    VLRepositorySidebarItem* itemForIdentifier(const QString& identifier) const;
    VLRepositorySidebarItem* workspaceGroupItem() const;
    VLRepositorySidebarItem* branchesGroupItem() const;
    VLRepositorySidebarItem* tagsGroupItem() const;
    VLRepositorySidebarItem* remotesGroupItem() const;
    VLRepositorySidebarItem* submodulesGroupItem() const;
    VLRepositorySidebarItem* workingCopyItem() const;
    VLRepositorySidebarItem* historyItem() const;
    VLRepositorySidebarItem* stashesItem() const;
    VLRepositorySidebarItem* refLogItem() const;
    VLRepositorySidebarItem* pullRequestsItem() const;
    VLRepositorySidebarItem* repositorySettingsItem() const;
    VLRepositorySidebarItem* originRemoteItem() const;
    VLRepositorySidebarItem* headBranchItem() const;
    // Found by the identifier the name gives, never by walking the rows.
    VLRepositorySidebarItem* branchItemForRefName(const QString& refName) const;
    VLRepositorySidebarItem* tagItemForRefName(const QString& refName) const;
    VLRepositorySidebarItem* remoteBranchItemForRefName(const QString& refName) const;
    VLRepositorySidebarItem* remoteItemForName(const QString& name) const;
    VLRepositorySidebarItem* submoduleItemForName(const QString& name) const;

private:
    VLRepositorySidebarItem* itemForRecord(const std::shared_ptr<VLGitRef>& ref,
                                           VLRepositorySidebarItemType type) const;
    VLRepositorySidebarItem* itemForRefName(VLGitRefType type, const QString& refName) const;
    QList<KDTreeNode::Pointer> makeItemsOfSection(Section section);
    void insertBranchItem(const std::shared_ptr<VLGitBranch>& branch);
    void removeBranchItem(VLRepositorySidebarItem& item);
    void placeAmongSiblings(KDTreeNode& node);

    bool treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item, const KDTreeNode& withItem) override;
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                               KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;

    std::shared_ptr<VLGitRepository> m_repository;
    VLRepositorySidebarItemsControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<VLRepositorySidebarItemLoader> m_loader;
    KDTreeManager m_treeManager;
    bool m_initialReload = true;
    // The first fill is shown afresh, so the manager's reports go nowhere then.
    bool m_reportsChanges = false;
    std::optional<std::pair<QString, QString>> m_replacedItemIdentifiers;
    // The row of the branch the last update of the branches removed with none added, until the next.
    QString m_identifierOfBranchGoneAlone;
};
