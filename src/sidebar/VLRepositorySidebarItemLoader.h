#pragma once

#include "VLRepositorySidebarItem.h"
#include "VLTagsSortSettings.h"

#include <QHash>
#include <memory>

class VLGitRef;
class VLGitRemote;
class VLGitRepository;
class VLGitSubmodule;
struct VLGitRefSummaries;
struct VLGitRefSummary;
enum class VLGitRefType;

// Makes fresh sidebar rows from one repository's records, a group at a time: which workspace items
// exist, how refs fall into folders by the "/" in their names, the order of tags, and the
// identifier of every row, which denotes the same thing across launches. Branches and tags come
// from the store's values (VLGitRefSummary), never as records. Keeps no rows between calls. Main
// thread only (reads records of the main context).
class VLRepositorySidebarItemLoader {
public:
    explicit VLRepositorySidebarItemLoader(std::shared_ptr<VLGitRepository> repository);
    ~VLRepositorySidebarItemLoader();

    bool groupsRefs() const { return m_groupsRefs; }
    void setGroupsRefs(bool groupsRefs) { m_groupsRefs = groupsRefs; }
    bool showsReflog() const { return m_showsReflog; }
    void setShowsReflog(bool showsReflog) { m_showsReflog = showsReflog; }
    const VLTagsSortSettings& tagsSortSettings() const { return m_tagsSortSettings; }
    void setTagsSortSettings(const VLTagsSortSettings& settings) { m_tagsSortSettings = settings; }
    // Refs read behind the window: the next branch or tag rows are made from them instead of a read
    // of the store; a missing part is read as ever.
    void setLoadedRefSummaries(VLGitRefSummaries summaries);

    QList<KDTreeNode::Pointer> makeWorkspaceItems() const;
    QList<KDTreeNode::Pointer> makeBranchItems();
    QList<KDTreeNode::Pointer> makeTagItems();
    QList<KDTreeNode::Pointer> makeRemoteItems();
    QList<KDTreeNode::Pointer> makeSubmoduleItems() const;

    // Rows of branches or tags in the given order.
    QList<KDTreeNode::Pointer> itemsWithRefs(const QList<VLGitRefSummary>& refs) const;
    QList<KDTreeNode::Pointer> groupedItemsWithRefs(const QList<VLGitRefSummary>& refs);

    // 13, 14 or 16 for a branch, tag or remote branch; none for any other ref.
    static std::optional<VLRepositorySidebarItemType> sidebarItemTypeForRefType(VLGitRefType type);
    // The identifier of the ref's own row in the present grouping mode.
    QString identifierForRef(const VLGitRef& ref) const;
    // The same for a branch or tag known by its short name.
    QString identifierForRefName(VLGitRefType type, const QString& refName) const;
    // A branch row's short name, empty for the detached HEAD; none for any other row.
    std::optional<QString> branchNameOfItem(const VLRepositorySidebarItem& item) const;
    // Whether the last branch rows named a rebase's detached HEAD as the working tree's status does
    // now: the status, which says what a rebase rewrites, is read apart from the refs.
    bool namedRebaseIsCurrent() const;
    static QString makeIdentifierForRemote(const VLGitRemote& remote);
    static QString makeIdentifierForSubmodule(const VLGitSubmodule& submodule);
    // Top-level rows by title (numbers by value, case ignored), descending in mode 2.
    QList<KDTreeNode::Pointer> sortedTagItemsFromLoadedItems(QList<KDTreeNode::Pointer> items) const;

private:
    // A ref with the name its row goes by: a remote branch's without its remote's.
    struct NamedRef {
        const VLGitRefSummary* ref;
        QString name;
    };
    QList<NamedRef> namedRefs(const QList<VLGitRefSummary>& refs) const;
    QList<KDTreeNode::Pointer> itemsWithNamedRefs(const QList<NamedRef>& refs, const QString& remoteName) const;
    QList<KDTreeNode::Pointer> groupedItemsWithNamedRefs(const QList<NamedRef>& refs, const QString& remoteName);
    QString makeIdentifierPrefix(VLGitRefType type, const QString& remoteName, bool isRefGroup) const;
    void nameDetachedHeadOfRebase(const QList<KDTreeNode::Pointer>& items);

    std::shared_ptr<VLGitRepository> m_repository;
    bool m_groupsRefs = true;
    bool m_showsReflog = false;
    VLTagsSortSettings m_tagsSortSettings;
    std::unique_ptr<VLGitRefSummaries> m_loadedRefSummaries;
    // "rebasing <branch>" as the last branch rows named the detached HEAD, empty for none.
    QString m_namedRebase;
    // Folders and rows of one grouping pass by the name prefix they stand for.
    QHash<QString, VLRepositorySidebarItem*> m_groupedTagsCache;
};
