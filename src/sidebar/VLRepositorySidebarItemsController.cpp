/*
 * Keeps the sidebar's tree of rows in step with one repository. The constructor sets up five fixed
 * groups; the loader makes fresh rows for them and the tree manager fits these into the tree.
 * After a first reload that fills all groups, changes arrive either as a rebuild of whole groups
 * or, for branches, as a changeset applied row by row, which is refused before anything changes
 * when it cannot be followed. The tree manager calls back for what it does, and these calls reach
 * the delegate only while m_reportsChanges is set, between a will-change and a did-change report.
 */
#include "VLRepositorySidebarItemsController.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitBranchRelevanceOrder.h"
#include "VLGitRefSummary.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsControllerDelegate.h"
#include "VLUpdateChangeset.h"
#include "ZODivConstants.h"

#include <QCoreApplication>
#include <QSet>

namespace {

using Type = VLRepositorySidebarItemType;

// About where placing new branch rows one by one takes as long as building the group again (measured
// with 20,000 branches: some 35 µs a row against 6 µs a row).
constexpr qsizetype RowByRowInsertLimit = 256;

// The cast is unchecked and relies on the tree holding nothing but sidebar items, which makeGroup
// and the loader make. Null stays null, so the result of a failed lookup can be passed in.
VLRepositorySidebarItem* sidebarItem(KDTreeNode* node)
{
    return static_cast<VLRepositorySidebarItem*>(node);
}

// The title arrives as a literal marked by QT_TR_NOOP and is translated here, while the identifier
// stays the same in all languages, as the group lookups need.
KDTreeNode::Pointer makeGroup(Type type, const char* identifier, const char* title)
{
    return std::make_shared<VLRepositorySidebarItem>(
        type, QString::fromLatin1(identifier),
        QCoreApplication::translate("VLRepositorySidebarItemsController", title));
}

// Looks at direct children only. A missing group gives null, and the row returned still belongs to
// the tree.
VLRepositorySidebarItem* childWithIdentifier(VLRepositorySidebarItem* group, const char* identifier)
{
    if (!group)
        return nullptr;
    for (const KDTreeNode::Pointer& child : group->childNodes())
        if (child->identifier() == QLatin1String(identifier))
            return sidebarItem(child.get());
    return nullptr;
}

QSet<QString> childIdentifiers(const VLRepositorySidebarItem* group)
{
    QSet<QString> identifiers;
    if (group)
        for (const KDTreeNode::Pointer& child : group->childNodes())
            identifiers.insert(child->identifier());
    return identifiers;
}

// The row that places a row among its siblings: its own, or a folder's first, as the rows of a
// folder follow the order of the branches in it.
const VLRepositorySidebarItem& leadingRow(const KDTreeNode& node)
{
    const KDTreeNode* first = &node;
    // Goes down through first children until a row has none: for a folder "feature" whose first
    // child is a folder "ui", the first branch in "ui" decides. A branch row is its own leading
    // row.
    while (first->hasChildNodes())
        first = first->childNodes().first().get();
    return *static_cast<const VLRepositorySidebarItem*>(first);
}

// Where a row led by the branch of that name goes among the rows of a level kept in branch order,
// counted without the row itself when it stands there already.
qsizetype sortedIndex(const QList<KDTreeNode::Pointer>& siblings, const QString& branchName, const KDTreeNode* self,
                      const VLRepositorySidebarItemLoader& loader)
{
    // Stays -1 when no row is given or the given one is not at this level; then all siblings are
    // counted.
    qsizetype selfIndex = -1;
    for (qsizetype i = 0; self && i < siblings.size() && selfIndex < 0; ++i)
        if (siblings[i].get() == self)
            selfIndex = i;
    // Reads the list as if the row itself were taken out: with the row at 2, index 1 reads
    // position 1 and index 2 reads position 3.
    const auto sibling = [&](qsizetype index) {
        return siblings[selfIndex >= 0 && index >= selfIndex ? index + 1 : index].get();
    };
    // A binary search for the first row that does not come before the name, which needs the other
    // rows to be in order already. With four rows of which the first two come before it, high
    // drops to 2, low rises to 1 or more and ends at 2, the place returned.
    qsizetype low = 0;
    qsizetype high = siblings.size() - (selfIndex >= 0 ? 1 : 0);
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        const std::optional<QString> other = loader.branchNameOfItem(leadingRow(*sibling(middle)));
        // A leading row without a branch name counts as not coming before, so the search goes on
        // to its left.
        if (other && VLGitIsBranchNameBeforeBranchNameByRelevance(*other, branchName))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Names and type decide a row's identifier and place; every other value only how it looks.
bool changesIdentityOrOrder(const QVariantMap& changedValues)
{
    // A key counts by being present, whatever its value. One such key makes the caller give up on
    // single rows, since the row would need another identifier or place.
    for (auto it = changedValues.cbegin(); it != changedValues.cend(); ++it) {
        if (it.key() == QLatin1String("fullRefName") || it.key() == QLatin1String("refName") ||
            it.key() == QLatin1String("type"))
            return true;
    }
    return false;
}

} // namespace

VLRepositorySidebarItemsController::VLRepositorySidebarItemsController(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
    m_loader = std::make_unique<VLRepositorySidebarItemLoader>(m_repository);
    // The groups are put in place at once, so the group lookups work, and rows can be hung below
    // them, from the first reload on.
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
    // Keeps the manager from calling back into this object while its members are being destroyed.
    m_treeManager.setDelegate(nullptr);
}

bool VLRepositorySidebarItemsController::groupsRefItems() const
{
    return m_loader->groupsRefs();
}

void VLRepositorySidebarItemsController::setGroupsRefItems(bool groupsRefItems)
{
    // Changes only how the loader makes rows and identifiers from now on. Rows already in the tree
    // keep their shape until their group is reloaded, while lookups by ref ask for identifiers of
    // the new mode at once, so a reload of the groups with refs belongs right after this.
    m_loader->setGroupsRefs(groupsRefItems);
}

bool VLRepositorySidebarItemsController::showsReflog() const
{
    return m_loader->showsReflog();
}

void VLRepositorySidebarItemsController::setShowsReflog(bool showsReflog)
{
    // Takes effect when the workspace group is next reloaded.
    m_loader->setShowsReflog(showsReflog);
}

const VLTagsSortSettings& VLRepositorySidebarItemsController::tagsSortSettings() const
{
    return m_loader->tagsSortSettings();
}

void VLRepositorySidebarItemsController::setTagsSortSettings(const VLTagsSortSettings& settings)
{
    // Rows already shown keep their order until the tags are next reloaded.
    m_loader->setTagsSortSettings(settings);
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemsController::makeItemsOfSection(Section section)
{
    // Takes a single section. AllSections gives an empty list, which would clear a group if it
    // were handed to the tree manager, so callers go through the sections one at a time.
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
    // Pairs the bit of a section with the lookup of its group, and the order here is the order in
    // which sections are reloaded. The group is looked up at the time of use rather than held.
    static const std::pair<Section, VLRepositorySidebarItem* (VLRepositorySidebarItemsController::*)() const>
        sections[] = {
            {Workspace, &VLRepositorySidebarItemsController::workspaceGroupItem},
            {Branches, &VLRepositorySidebarItemsController::branchesGroupItem},
            {Tags, &VLRepositorySidebarItemsController::tagsGroupItem},
            {Remotes, &VLRepositorySidebarItemsController::remotesGroupItem},
            {Submodules, &VLRepositorySidebarItemsController::submodulesGroupItem},
        };
    // The first reload fills all five groups whatever the options say. Row changes are not
    // reported, as m_reportsChanges is not set here; the delegate gets a single report at the end
    // that everything was loaded.
    if (m_initialReload) {
        m_initialReload = false;
        for (const auto& [section, group] : sections)
            m_treeManager.updateParentNode((this->*group)(), makeItemsOfSection(section));
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerDidReloadItems(*this);
        return;
    }
    // The options are bits: Branches | Tags rebuilds two groups, each with its own pair of
    // will-change and did-change reports.
    for (const auto& [section, group] : sections) {
        if (!(options & section))
            continue;
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerWillChangeItems(*this);
        // After a rebuild, a branch remembered as gone must not be paired with one that is added
        // later.
        if (section == Branches)
            m_identifierOfBranchGoneAlone.clear();
        // Taken before the update, as the rows of remotes that are gone cannot be read from the
        // tree afterwards.
        const QSet<QString> remotesBefore =
            section == Remotes ? childIdentifiers(remotesGroupItem()) : QSet<QString>();
        m_reportsChanges = true;
        m_treeManager.updateParentNode((this->*group)(), makeItemsOfSection(section));
        m_reportsChanges = false;
        if (section == Remotes) {
            // git's rename of a remote reads as one remote gone and one new, as with branches.
            const QSet<QString> remotesAfter = childIdentifiers(remotesGroupItem());
            // With remotes "origin" and "fork" before, "origin" and "mine" after, one is gone and
            // one added, so the two are taken as a pair. Any other counts, such as one gone and
            // two added, leave it open which replaced which, and no pair is set.
            const QSet<QString> gone = remotesBefore - remotesAfter;
            const QSet<QString> added = remotesAfter - remotesBefore;
            if (gone.size() == 1 && added.size() == 1)
                m_replacedItemIdentifiers.emplace(*gone.cbegin(), *added.cbegin());
        }
        if (m_delegate)
            m_delegate->repositorySidebarItemsControllerDidChangeItems(*this);
        // The pair lasts through the did-change report and is dropped before the next section, to
        // which it does not belong.
        m_replacedItemIdentifiers.reset();
    }
}

// Applies the branch changes of a changeset to single rows. True means that the rows now match it,
// also when it held nothing for them; false means that no row, report or remembered identifier was
// touched, so the group can still be rebuilt as a whole.
bool VLRepositorySidebarItemsController::updateBranchesWithChangeset(const VLUpdateChangeset& changeset)
{
    VL_ASSERT_MAIN_THREAD();
    const std::shared_ptr<ManagedObjectContext> context = m_repository->managedObjectContext();
    // Before the first reload the group has no rows that could be changed.
    if (m_initialReload || !context)
        return false;
    const QString branchEntity = VLGitBranch::entityName();
    // Everything is looked up before a row changes, so that a change this cannot follow changes nothing.
    QList<ObjectID> updatedIDs;
    const QHash<ObjectID, QVariantMap> changedValues = changeset.changedValuesByObjectID();
    for (const ObjectID& objectID : changeset.updatedObjectIDs()) {
        if (objectID.entityName() != branchEntity)
            continue;
        // An updated branch without a list of changed values might have a new name, so it is
        // treated as if it had.
        const auto values = changedValues.constFind(objectID);
        if (values == changedValues.constEnd() || changesIdentityOrOrder(*values))
            return false;
        updatedIDs.append(objectID);
    }
    // Rows hold no records: the changed ones are read together, for their names and new values.
    const auto updatedBranches = context->existingObjectsWithIDs(updatedIDs, nullptr);
    if (!updatedBranches)
        return false;
    QList<std::pair<VLRepositorySidebarItem*, VLGitRefSummary>> updatedItems;
    for (const std::shared_ptr<ManagedObject>& object : *updatedBranches) {
        const auto branch = std::dynamic_pointer_cast<VLGitBranch>(object);
        // The context may hold branches of other repositories, whose rows are not in this tree.
        if (!branch || branch->repository() != m_repository)
            continue;
        // A branch that changed but has no row shows that the tree and the records differ, which
        // only a rebuild settles.
        VLRepositorySidebarItem* item = itemForRecord(branch, Type::Branch);
        // A detached HEAD's title is its commit.
        if (!item || branch->fullRefName().isEmpty())
            return false;
        // The values are copied now and put into the row later, once it is certain that the whole
        // changeset can be followed.
        updatedItems.append({item, VLGitRefSummary::summaryOfRef(*branch)});
    }
    QList<std::shared_ptr<VLGitBranch>> insertedBranches;
    for (const ObjectID& objectID : changeset.insertedObjectIDs()) {
        if (objectID.entityName() != branchEntity)
            continue;
        const auto branch =
            std::dynamic_pointer_cast<VLGitBranch>(context->existingObjectWithID(objectID, nullptr));
        if (!branch || branch->fullRefName().isEmpty())
            return false;
        // A branch that already has a row, for instance from a reload that ran earlier, is not
        // added a second time.
        if (branch->repository() == m_repository && !itemForRecord(branch, Type::Branch))
            insertedBranches.append(branch);
    }
    // Many new branches at once (the first load, a fetch into a busy repository) are placed sooner by
    // building the group again, which sorts them once, than one search among their siblings each.
    if (insertedBranches.size() > RowByRowInsertLimit)
        return false;
    QList<VLRepositorySidebarItem*> deletedItems;
    const QSet<ObjectID> deletedIDs = changeset.deletedObjectIDs();
    // Only keys of branches are gathered, as a key alone does not tell which entity it belongs to.
    QSet<qint64> deletedKeys;
    for (const ObjectID& objectID : deletedIDs)
        if (objectID.entityName() == branchEntity)
            deletedKeys.insert(objectID.primaryKey());
    if (!deletedKeys.isEmpty()) {
        // Deleted records are no longer registered: their rows are found by their records' keys.
        QList<KDTreeNode*> pending{branchesGroupItem()};
        // One walk over the group serves all deleted keys. Folders are put on a list and opened in
        // turn instead of by recursion, so the rows are not found in tree order, which the removal
        // does not need.
        while (!pending.isEmpty()) {
            KDTreeNode* node = pending.takeLast();
            for (const KDTreeNode::Pointer& child : node->childNodes()) {
                auto* item = sidebarItem(child.get());
                if (item->itemType() == Type::RefFolder) {
                    pending.append(item);
                    continue;
                }
                if (item->itemType() != Type::Branch || !deletedKeys.contains(item->refRecordKey()))
                    continue;
                // An empty name is that of a detached HEAD, whose row is left to a rebuild.
                if (m_loader->branchNameOfItem(*item).value_or(QString()).isEmpty())
                    return false;
                deletedItems.append(item);
            }
        }
    }
    // Leaves before any report and before the remembered identifier is cleared, so a changeset
    // without branch changes may come between the two halves of a rename.
    if (updatedItems.isEmpty() && insertedBranches.isEmpty() && deletedItems.isEmpty())
        return true;
    // A rename reads as one branch gone and one new, in one changeset or in two. Together they
    // form a pair at once; a branch gone alone is remembered, and a new one alone in the next
    // change of branch rows is paired with it. The exchange clears the memory, so it serves that
    // next change only. The second half of the pair stays empty until the new row exists.
    const QString identifierOfBranchGoneBefore = std::exchange(m_identifierOfBranchGoneAlone, QString());
    if (deletedItems.size() == 1 && insertedBranches.size() == 1)
        m_replacedItemIdentifiers.emplace(deletedItems.first()->identifier(), QString());
    else if (deletedItems.isEmpty() && insertedBranches.size() == 1 &&
             !identifierOfBranchGoneBefore.isEmpty())
        m_replacedItemIdentifiers.emplace(identifierOfBranchGoneBefore, QString());
    else if (deletedItems.size() == 1 && insertedBranches.isEmpty())
        m_identifierOfBranchGoneAlone = deletedItems.first()->identifier();
    if (m_delegate)
        m_delegate->repositorySidebarItemsControllerWillChangeItems(*this);
    m_reportsChanges = true;
    // Removal comes first, so new rows are placed among those that remain. A folder goes only with
    // its last row, so the pointers still waiting in this list stay valid. Renaming the only
    // branch of a folder within it removes the folder and makes it again.
    for (VLRepositorySidebarItem* item : std::as_const(deletedItems))
        removeBranchItem(*item);
    for (const std::shared_ptr<VLGitBranch>& branch : std::as_const(insertedBranches))
        insertBranchItem(branch);
    // The pair is set only when exactly one branch was inserted, so first() has an element. The
    // identifier is read from the row now in the tree.
    if (m_replacedItemIdentifiers)
        if (const VLRepositorySidebarItem* item = itemForRecord(insertedBranches.first(), Type::Branch))
            m_replacedItemIdentifiers->second = item->identifier();
    if (!updatedItems.isEmpty()) {
        QList<KDTreeNode*> updatedNodes;
        for (const auto& [item, values] : std::as_const(updatedItems)) {
            // Written straight into the row that stays, without the tree manager, which therefore
            // reports nothing; the call below does it instead.
            item->takeRefValues(values);
            updatedNodes.append(item);
        }
        // One report per parent, as the manager's own updates are.
        std::stable_sort(updatedNodes.begin(), updatedNodes.end(),
                         [](KDTreeNode* a, KDTreeNode* b) { return a->parentNode() < b->parentNode(); });
        // The receiver starts a new report whenever the parent changes, so rows with parents A, B,
        // A would give three reports without the sort and give two with it. It must run while
        // m_reportsChanges is still set.
        treeManagerDidUpdateItems(m_treeManager, updatedNodes);
    }
    m_reportsChanges = false;
    if (m_delegate)
        m_delegate->repositorySidebarItemsControllerDidChangeItems(*this);
    m_replacedItemIdentifiers.reset();
    return true;
}

void VLRepositorySidebarItemsController::insertBranchItem(const std::shared_ptr<VLGitBranch>& branch)
{
    KDTreeNode* parent = branchesGroupItem();
    // The loader makes the row with the folders its name calls for; the folders held already are kept.
    const QList<VLGitRefSummary> refs{VLGitRefSummary::summaryOfRef(*branch)};
    // Holds the made folders while the row is taken out of them.
    const QList<KDTreeNode::Pointer> made =
        m_loader->groupsRefs() ? m_loader->groupedItemsWithRefs(refs) : m_loader->itemsWithRefs(refs);
    KDTreeNode::Pointer row = made.value(0);
    // Follows the made folders as long as the tree holds one with the same identifier. For
    // "feature/ui/x" with only "feature" held, the parent becomes the held "feature" and the row
    // to insert is the made folder "ui" with the branch inside it.
    while (row && sidebarItem(row.get())->itemType() == Type::RefFolder) {
        KDTreeNode* held = m_treeManager.nodeForIdentifier(row->identifier());
        if (!held)
            break;
        parent = held;
        row = row->childNodes().value(0);
    }
    if (!row)
        return;
    // Taken out of the loader's folder that stands for one held already.
    if (KDTreeNode* madeParent = row->parentNode())
        madeParent->removeAllChildNodes();
    // The branch name gives the right place for a new folder too, as this branch is the only one
    // in it and so leads it.
    m_treeManager.insertNode(parent, row,
                             sortedIndex(m_treeManager.childNodes(parent), branch->refName(), nullptr, *m_loader));
    // The new row may now be the first in its folder and so change where the folder stands.
    if (parent != branchesGroupItem())
        placeAmongSiblings(*parent);
}

void VLRepositorySidebarItemsController::removeBranchItem(VLRepositorySidebarItem& item)
{
    // Climbs while the row is its parent's only child: with "feature/ui/x" alone in "ui" and "ui"
    // alone in "feature", the whole of "feature" is removed. The climb stops below the branches
    // group, which stays even when empty.
    KDTreeNode* node = &item;
    // A folder left empty goes too.
    while (node->parentNode() != branchesGroupItem() && node->parentNode()->numberOfChildNodes() == 1)
        node = node->parentNode();
    // Read before the removal, after which the node may no longer exist.
    KDTreeNode* parent = node->parentNode();
    m_treeManager.removeNode(*node);
    if (parent != branchesGroupItem())
        placeAmongSiblings(*parent);
}

void VLRepositorySidebarItemsController::placeAmongSiblings(KDTreeNode& node)
{
    // A folder whose first branch changed may stand elsewhere among its siblings, and so on upwards.
    for (KDTreeNode* folder = &node; folder && folder != branchesGroupItem(); folder = folder->parentNode()) {
        // Read anew at each level, since a move further down can change which branch leads the
        // folders above.
        const std::optional<QString> leading = m_loader->branchNameOfItem(leadingRow(*folder));
        if (!leading)
            return;
        const QList<KDTreeNode::Pointer>& siblings = m_treeManager.childNodes(folder->parentNode());
        // The folder itself is left out of the search, so the result compares directly with its
        // present position: for a folder at 2 among four rows, a result of 2 among the other three
        // means it stands right.
        const qsizetype index = sortedIndex(siblings, *leading, folder, *m_loader);
        if (index == m_treeManager.indexOfNode(*folder))
            return;
        m_treeManager.moveNode(*folder, index);
    }
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::itemForIdentifier(const QString& identifier) const
{
    // Searches the whole tree, not one group, and gives null for an unknown identifier.
    return sidebarItem(m_treeManager.nodeForIdentifier(identifier));
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::workspaceGroupItem() const
{
    // This and the four lookups after it use the identifiers given to the groups in the
    // constructor; the two places must agree, or a reload would find no group to fill.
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
    // Workspace rows are looked for among the children of their group only. The result is null
    // while the group has no such row, as before the first reload.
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
    // The identifier follows the present grouping mode. The type is checked as well, so a row of
    // another kind found under it is not returned.
    VLRepositorySidebarItem* item = itemForIdentifier(m_loader->identifierForRef(*ref));
    return item && item->itemType() == type ? item : nullptr;
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::headBranchItem() const
{
    // Finds the row of a detached HEAD too, which the lookup by name does not; without a HEAD
    // branch the result is null.
    return itemForRecord(m_repository->headBranch(), Type::Branch);
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::itemForRefName(VLGitRefType type,
                                                                           const QString& refName) const
{
    // A ref type that has no rows gives no item type, which equals no row's type, so the result is
    // then null.
    const std::optional<Type> itemType = VLRepositorySidebarItemLoader::sidebarItemTypeForRefType(type);
    // A name in another Unicode form than git's finds its ref too, as the records' lookups do.
    for (const QString& name : {refName, refName.normalized(QString::NormalizationForm_C),
                                refName.normalized(QString::NormalizationForm_D)}) {
        // The name as given is tried first, so an exact match wins. An "é" may be one code point,
        // as in form C, or "e" with a combining accent, as in form D, and these make different
        // identifiers.
        VLRepositorySidebarItem* item = itemForIdentifier(m_loader->identifierForRefName(type, name));
        if (item && item->itemType() == itemType)
            return item;
    }
    return nullptr;
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::branchItemForRefName(const QString& refName) const
{
    // An empty name would stand for a detached HEAD, which is no branch that can be asked for by
    // name.
    return refName.isEmpty() ? nullptr : itemForRefName(VLGitRefType::Branch, refName);
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::tagItemForRefName(const QString& refName) const
{
    return refName.isEmpty() ? nullptr : itemForRefName(VLGitRefType::Tag, refName);
}

VLRepositorySidebarItem*
VLRepositorySidebarItemsController::remoteBranchItemForRefName(const QString& refName) const
{
    // Goes through the record, unlike branches and tags, because the row's own name leaves out the
    // remote's; a name without a record gives null.
    return itemForRecord(m_repository->remoteBranchForRefName(refName), Type::RemoteBranch);
}

VLRepositorySidebarItem* VLRepositorySidebarItemsController::remoteItemForName(const QString& name) const
{
    // The identifier is made from the record, so a remote the repository does not know has no row
    // here, even if one is still shown. Submodules are looked up the same way.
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
    // The object in the tree stays and only takes over the title and values of the fresh one, so
    // pointers to the row remain valid across a rebuild.
    existing.setTitle(fresh.title());
    existing.takeRepresentedValues(fresh);
    return true;
}

void VLRepositorySidebarItemsController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&,
                                                                                const QList<int>& indexes,
                                                                                KDTreeNode* parent)
{
    // The same test guards all the reports below. It holds back what happens in the constructor
    // and the first reload, where the delegate has had no will-change report.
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
    // Both parents are passed on, as a row may leave one folder for another; the indexes are
    // handed over as the manager gives them.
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

void VLRepositorySidebarItemsController::treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerWillReorderItems(*this, sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    if (m_reportsChanges && m_delegate)
        m_delegate->repositorySidebarItemsControllerDidReorderItems(*this, sidebarItem(parent));
}

void VLRepositorySidebarItemsController::treeManagerDidUpdateItems(KDTreeManager&,
                                                                   const QList<KDTreeNode*>& items)
{
    // The test for an empty list must come before the first item is read below.
    if (!m_reportsChanges || !m_delegate || items.isEmpty())
        return;
    // One report per parent, as the view redraws a parent's rows together.
    QList<VLRepositorySidebarItem*> run;
    KDTreeNode* parent = items.first()->parentNode();
    for (KDTreeNode* item : items) {
        // A change of parent ends the run: items with parents A, A, B give one report of two rows
        // and one of a single row. Items of one parent must therefore stand together in the list.
        if (item->parentNode() != parent) {
            m_delegate->repositorySidebarItemsControllerDidUpdateItems(*this, run, sidebarItem(parent));
            run.clear();
            parent = item->parentNode();
        }
        run.append(sidebarItem(item));
    }
    // The last run has no change of parent after it and is reported here; it holds at least one
    // row, since the list was not empty.
    m_delegate->repositorySidebarItemsControllerDidUpdateItems(*this, run, sidebarItem(parent));
}
