#include "VLRepositorySidebarItemsController.h"

#include "Assert.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsControllerDelegate.h"
#include "ZODivConstants.h"

#include <QCoreApplication>

namespace {

using Type = VLRepositorySidebarItemType;

VLRepositorySidebarItem* sidebarItem(KDTreeNode* node)
{
    return static_cast<VLRepositorySidebarItem*>(node);
}

KDTreeNode::Pointer makeGroup(Type type, const char* identifier, const char* title)
{
    return std::make_shared<VLRepositorySidebarItem>(
        type, QString::fromLatin1(identifier),
        QCoreApplication::translate("VLRepositorySidebarItemsController", title));
}

VLRepositorySidebarItem* childWithIdentifier(VLRepositorySidebarItem* group, const char* identifier)
{
    if (!group)
        return nullptr;
    for (const KDTreeNode::Pointer& child : group->childNodes())
        if (child->identifier() == QLatin1String(identifier))
            return sidebarItem(child.get());
    return nullptr;
}

} // namespace

VLRepositorySidebarItemsController::VLRepositorySidebarItemsController(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
    m_loader = std::make_unique<VLRepositorySidebarItemLoader>(m_repository);
    m_treeManager.setDelegate(this);
    m_treeManager.updateParentNode(
        nullptr, {
                     makeGroup(Type::WorkspaceGroup, "workspace", QT_TR_NOOP("Workspace")),
                     makeGroup(Type::BranchesGroup, "branches", QT_TR_NOOP("Branches")),
                     makeGroup(Type::TagsGroup, "tags", QT_TR_NOOP("Tags")),
                     makeGroup(Type::RemotesGroup, "remotes", QT_TR_NOOP("Remotes")),
                     makeGroup(Type::SubmodulesGroup, "submodules", QT_TR_NOOP("Submodules")),
                 });
}

VLRepositorySidebarItemsController::~VLRepositorySidebarItemsController()
{
    m_treeManager.setDelegate(nullptr);
}

bool VLRepositorySidebarItemsController::groupsRefItems() const
{
    return m_loader->groupsRefs();
}

void VLRepositorySidebarItemsController::setGroupsRefItems(bool groupsRefItems)
{
    m_loader->setGroupsRefs(groupsRefItems);
}

bool VLRepositorySidebarItemsController::showsReflog() const
{
    return m_loader->showsReflog();
}

void VLRepositorySidebarItemsController::setShowsReflog(bool showsReflog)
{
    m_loader->setShowsReflog(showsReflog);
}

const VLTagsSortSettings& VLRepositorySidebarItemsController::tagsSortSettings() const
{
    return m_loader->tagsSortSettings();
}

void VLRepositorySidebarItemsController::setTagsSortSettings(const VLTagsSortSettings& settings)
{
    m_loader->setTagsSortSettings(settings);
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemsController::makeItemsOfSection(Section section)
{
    switch (section) {
    case Workspace:
        return m_loader->makeWorkspaceItems();
    case Branches:
        return m_loader->makeBranchItems();
    case Tags:
        return m_loader->makeTagItems();
    case Remotes:
        return m_loader->makeRemoteItems();
    case Submodules:
        return m_loader->makeSubmoduleItems();
    case AllSections:
        break;
    }
    return {};
}

void VLRepositorySidebarItemsController::reloadWithOptions(int options)
{
    VL_ASSERT_MAIN_THREAD();
    static const std::pair<Section, VLRepositorySidebarItem* (VLRepositorySidebarItemsController::*)() const>
        sections[] = {
            {Workspace, &VLRepositorySidebarItemsController::workspaceGroupItem},
            {Branches, &VLRepositorySidebarItemsController::branchesGroupItem},
            {Tags, &VLRepositorySidebarItemsController::tagsGroupItem},
            {Remotes, &VLRepositorySidebarItemsController::remotesGroupItem},
            {Submodules, &VLRepositorySidebarItemsController::submodulesGroupItem},
        };
    if (m_initialReload) {
        m_initialReload = false;
        for (const auto& [section, group] : sections)
            m_treeManager.updateParentNode((this->*group)(), makeItemsOfSection(section));
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerDidReloadItems(*this);
        return;
    }
    for (const auto& [section, group] : sections) {
        if (!(options & section))
            continue;
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerWillChangeItems(*this);
        m_reportsChanges = true;
        m_treeManager.updateParentNode((this->*group)(), makeItemsOfSection(section));
        m_reportsChanges = false;
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerDidChangeItems(*this);
    }
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::itemForIdentifier(const QString& identifier) const
{
    return sidebarItem(m_treeManager.nodeForIdentifier(identifier));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::workspaceGroupItem() const
{
    return itemForIdentifier(QStringLiteral("workspace"));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::branchesGroupItem() const
{
    return itemForIdentifier(QStringLiteral("branches"));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::tagsGroupItem() const
{
    return itemForIdentifier(QStringLiteral("tags"));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::remotesGroupItem() const
{
    return itemForIdentifier(QStringLiteral("remotes"));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::submodulesGroupItem() const
{
    return itemForIdentifier(QStringLiteral("submodules"));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::workingCopyItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "workingCopy");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::historyItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "history");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::stashesItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "stashes");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::refLogItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "reflog");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::pullRequestsItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "pullRequests");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::repositorySettingsItem() const
{
    return childWithIdentifier(workspaceGroupItem(), "settings");
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::originRemoteItem() const
{
    return remoteItemForName(QString::fromLatin1(ZODivOriginRemoteName));
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::itemForRecord(const std::shared_ptr<VLGitRef>& ref,
                                                  VLRepositorySidebarItemType type) const
{
    if (!ref)
        return nullptr;
    VLRepositorySidebarItem* item = itemForIdentifier(m_loader->identifierForRef(*ref));
    return item && item->itemType() == type ? item : nullptr;
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::headBranchItem() const
{
    return itemForRecord(m_repository->headBranch(), Type::Branch);
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::branchItemForRefName(const QString& refName) const
{
    return itemForRecord(m_repository->branchForRefName(refName), Type::Branch);
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::tagItemForRefName(const QString& refName) const
{
    return itemForRecord(m_repository->tagForRefName(refName), Type::Tag);
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::remoteBranchItemForRefName(const QString& refName) const
{
    return itemForRecord(m_repository->remoteBranchForRefName(refName), Type::RemoteBranch);
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::remoteItemForName(const QString& name) const
{
    const std::shared_ptr<VLGitRemote> remote = m_repository->remoteForName(name);
    return remote ? itemForIdentifier(VLRepositorySidebarItemLoader::makeIdentifierForRemote(*remote))
                  : nullptr;
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::submoduleItemForName(const QString& name) const
{
    const std::shared_ptr<VLGitSubmodule> submodule = m_repository->submoduleForName(name);
    return submodule
               ? itemForIdentifier(VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(*submodule))
               : nullptr;
}

bool VLRepositorySidebarItemsController::treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item,
                                                               const KDTreeNode& withItem)
{
    // Rows that stay are redrawn: a ref's ahead, behind and HEAD show in its cell.
    auto& existing = static_cast<VLRepositorySidebarItem&>(item);
    const auto& fresh = static_cast<const VLRepositorySidebarItem&>(withItem);
    existing.setTitle(fresh.title());
    existing.setRepresentedObject(fresh.representedObject());
    return true;
}

void VLRepositorySidebarItemsController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&,
                                                                                const QList<int>& indexes,
                                                                                KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerWillDeleteItemsAtIndexPaths(*this, indexes,
                                                                                sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&,
                                                                               const QList<int>& indexes,
                                                                               KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerDidDeleteItemsAtIndexPaths(*this, indexes,
                                                                               sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&,
                                                                                const QList<int>& indexes,
                                                                                KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerWillInsertItemsAtIndexPaths(*this, indexes,
                                                                                sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&,
                                                                               const QList<int>& indexes,
                                                                               KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerDidInsertItemsAtIndexPaths(*this, indexes,
                                                                               sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex,
                                                                        KDTreeNode* fromParent, int toIndex,
                                                                        KDTreeNode* toParent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerWillMoveItemAtIndex(
            *this, fromIndex, sidebarItem(fromParent), toIndex, sidebarItem(toParent));
}

void VLRepositorySidebarItemsController::treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex,
                                                                       KDTreeNode* fromParent, int toIndex,
                                                                       KDTreeNode* toParent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerDidMoveItemAtIndex(
            *this, fromIndex, sidebarItem(fromParent), toIndex, sidebarItem(toParent));
}

void VLRepositorySidebarItemsController::treeManagerDidUpdateItems(KDTreeManager&,
                                                                   const QList<KDTreeNode*>& items)
{
    if (!m_reportsChanges || !m_delegate || items.isEmpty())
        return;
    // One report per parent, as the view redraws a parent's rows together.
    QList<VLRepositorySidebarItem*> run;
    KDTreeNode* parent = items.first()->parentNode();
    for (KDTreeNode* item : items) {
        if (item->parentNode() != parent) {
            m_delegate->repositorySidebarItemsControllerDidUpdateItems(*this, run, sidebarItem(parent));
            run.clear();
            parent = item->parentNode();
        }
        run.append(sidebarItem(item));
    }
    m_delegate->repositorySidebarItemsControllerDidUpdateItems(*this, run, sidebarItem(parent));
}
