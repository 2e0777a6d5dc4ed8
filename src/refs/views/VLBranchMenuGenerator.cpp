/*
 * Builds the menus of local and remote branches, from the two lists under a parent menu down to
 * the commands of a single branch. The lists are rebuilt at each opening of their parent, while a
 * listed branch's submenu and its Tracking list are filled when they first show. Apart from
 * copying a name, an item acts in one of two ways. It calls the repository's commands after
 * checking that the ref still exists, or it sends its object name through the window's responder
 * chain, which also decides whether it is enabled.
 */
#include "VLBranchMenuGenerator.h"

#include "KDMenu.h"
#include "KDResponderChain.h"
#include "VLAppErrors.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitCreateTagActionValidator.h"
#include "VLGitDeleteBranchActionValidator.h"
#include "VLGitHelpers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRenameBranchActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSetUpstreamBranchActionValidator.h"
#include "VLGitUnsetUpstreamBranchActionValidator.h"
#include "VLHeadBranchMenuItemHelper.h"
#include "VLMenuGroups.h"
#include "VLMenuItem.h"
#include "VLMenuTitle.h"
#include "VLRefsRepositoryCommands.h"

#include "UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLBranchMenuGenerator", source);
}

// A detached HEAD has no branch name to show, so the short form of its commit hash takes that
// place.
QString titleOfBranch(const VLGitBranch& branch)
{
    if (branch.isDetached())
        return text("%1 (detached)").arg(VLGitHelpers::makeShortObjectHash(branch.commitHash()));
    return branch.refName();
}

VLRefsRepositoryCommands& commandsOf(const std::shared_ptr<VLGitRepository>& repository)
{
    return VLRefsRepositoryCommands::forRepository(repository);
}

// A ref deleted since its menu was built (in a terminal, say) leaves a record without its
// repository: an item chosen then says so, with the repository the menu was built for, rather than
// acting on the record left behind.
std::function<void()> ifStillThere(const std::shared_ptr<VLGitRepository>& repository, const QString& name,
                                   std::function<bool()> isThere, std::function<void()> perform)
{
    // Everything is captured by value, since the click comes after the function that built the
    // menu has returned. The check runs at the click, so a deletion in between is noticed.
    return [repository, name, isThere = std::move(isThere), perform = std::move(perform)] {
        if (isThere()) {
            perform();
            return;
        }
        // Velto refused, no git ran: the plain alert, without an empty box of git's output.
        commandsOf(repository)
            .controller()
            .presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  text("\u201c%1\u201d no longer exists").arg(name)},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  text("The branch \u201c%1\u201d was deleted after its menu was opened.").arg(name)}}));
    };
}

// The name and the repository are taken while the branch still has them: after a deletion
// branch->repository() is null and could no longer lead to the commands or to the alert.
std::function<void()> onBranch(const std::shared_ptr<VLGitRepository>& repository,
                               const std::shared_ptr<VLGitBranch>& branch,
                               std::function<void(VLRefsRepositoryCommands&)> perform)
{
    return ifStillThere(
        repository, branch->refName(), [branch] { return branch->repository() != nullptr; },
        [repository, perform = std::move(perform)] { perform(commandsOf(repository)); });
}

QAction* addItem(QMenu* menu, const QString& title, bool enabled, std::function<void()> perform)
{
    QAction* item = menu->addAction(title);
    item->setEnabled(enabled);
    // The menu is the context object, so the connection ends when the menu is destroyed.
    QObject::connect(item, &QAction::triggered, menu, std::move(perform));
    return item;
}

void addTrackingItems(QMenu* tracking, const std::shared_ptr<VLGitRepository>& repository,
                      const std::shared_ptr<VLGitBranch>& branch)
{
    // The list is filled when it first shows, and the branch may have been deleted since its own
    // menu was built; the list then stays empty.
    if (!branch->repository())
        return;
    // For a branch that tracks SVN this stays null, so no candidate below is ticked.
    const auto current = branch->isTrackingSVN() ? nullptr : branch->VLGitRef::trackedRef();
    QList<std::shared_ptr<VLGitRef>> candidates;
    for (const auto& remoteBranch : repository->allRemoteBranchesSortedByRelevance())
        candidates.append(remoteBranch);
    // Local branches follow the remote ones, each part in its order of relevance. The branch
    // itself is left out, as it is not offered as its own upstream, and so is a detached HEAD.
    for (const auto& local : repository->allBranchesSortedByRelevance())
        if (!local->isDetached() && local != branch)
            candidates.append(local);
    // A local branch named like a remote branch ("origin/main") goes by its full name, as the
    // remote branch does, so that the two read apart.
    QHash<QString, int> countOfName;
    // Counted over the whole list before a title is made, because the second owner of a name may
    // come later. With a remote and a local "origin/main" the count is 2 and both show their full
    // names; a "main" that occurs once keeps its short one.
    for (const auto& candidate : candidates)
        ++countOfName[candidate->refName()];
    const auto titleOf = [&](const VLGitRef& candidate) {
        return countOfName.value(candidate.refName()) > 1 ? candidate.fullRefName() : candidate.refName();
    };
    // One validator serves all candidates: the upstream is set just before each check, and the
    // answer goes straight into the item's enabled state.
    VLGitSetUpstreamBranchActionValidator validator(repository);
    validator.branch = branch;
    VLMenuGroups::addEntries(
        *tracking, candidates.size(), text("More Branches (%1)"),
        [&](qsizetype index) { return titleOf(*candidates.at(index)); },
        [&](QMenu& list, qsizetype index) {
            // A reference into the list, but the capture below copies the shared pointer, so the
            // item can still use it after the list is gone.
            const auto& candidate = candidates.at(index);
            validator.upstream = candidate;
            QAction* item =
                addItem(&list, KDMenuItemTitle(titleOf(*candidate)), validator.validateBefore(nullptr),
                        onBranch(repository, branch, [branch, candidate](VLRefsRepositoryCommands& c) {
                            c.setUpstream(candidate, branch);
                        }));
            item->setCheckable(true);
            // Compared by full name, since a local and a remote branch may share the short one and
            // would then both be ticked.
            item->setChecked(current && current->fullRefName() == candidate->fullRefName());
        });
    tracking->addSeparator();
    VLGitUnsetUpstreamBranchActionValidator unsetValidator(repository);
    unsetValidator.branch = branch;
    addItem(tracking, text("Unset Upstream"), unsetValidator.validateBefore(nullptr),
            onBranch(repository, branch,
                     [branch](VLRefsRepositoryCommands& c) { c.unsetUpstreamForBranch(branch); }));
}

// Filled as it first opens: a list of thousands of branches would otherwise make each branch's
// commands, and each branch's every upstream candidate, before the list shows.
void fillOnFirstShow(QMenu* menu, std::function<void(QMenu*)> fill)
{
    // Runs once, so later openings of the same menu object show the items made the first time. The
    // titles are fitted right after the fill, as there are none to fit before it.
    QObject::connect(
        menu, &QMenu::aboutToShow, menu,
        [menu, fill = std::move(fill)] {
            fill(menu);
            VLMenuTitle::fitItemTitlesOfMenu(*menu);
        },
        Qt::SingleShotConnection);
}

// The window whose responder chain answers the menu's commands: menus are windows of their own,
// so the first widget above them that is none.
QWidget* commandWindow(QWidget* parent)
{
    // From a submenu's parent this climbs past each menu to the widget that opened them. Menus
    // without such a widget give null, and their chain items are then disabled.
    QWidget* widget = parent;
    while (qobject_cast<QMenu*>(widget))
        widget = widget->parentWidget();
    return widget ? widget->window() : nullptr;
}

// An item of a command another area answers through the window's responder chain, which also
// enables it.
QAction* addChainItem(QMenu* menu, QAction* item, QWidget* window)
{
    // The item must already carry its object name and its data or record, as the chain is asked
    // about it here. The guarded pointer turns null when the window is destroyed, which makes a
    // later click do nothing.
    const QPointer<QWidget> target(window);
    item->setEnabled(target && KDResponderChain::validateItem(item, target));
    QObject::connect(item, &QAction::triggered, menu, [item, target] {
        if (target)
            KDResponderChain::sendAction(item->objectName(), item, target);
    });
    menu->addAction(item);
    return item;
}

// Only creates the item: it has no place in the menu, no handler and no validated state until
// addChainItem gets it.
QAction* makeChainItem(QMenu* menu, const QString& title, const char* command, const QVariant& data)
{
    auto* item = new QAction(title, menu);
    item->setObjectName(QString::fromLatin1(command));
    item->setData(data);
    return item;
}

// The head branch's transfers, quick ones after their main item.
void addHeadBranchTransferItems(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch, QWidget* window)
{
    // Dereferenced without a check, so the branch passed in must still belong to its repository.
    const VLGitRepository& repository = *branch->repository();
    // The order of this list is the order in the menu. A helper may answer null, and its item is
    // then left out.
    for (QAction* item : {VLHeadBranchMenuItemHelper::pullMenuItem(menu),
                          VLHeadBranchMenuItemHelper::quickPullMenuItemWithRepository(repository, menu),
                          VLHeadBranchMenuItemHelper::pushMenuItem(menu),
                          VLHeadBranchMenuItemHelper::quickPushMenuItemWithRepository(repository, menu)})
        if (item)
            addChainItem(menu, item, window);
}

// Publishing the branch, pushing it elsewhere and forcing a push over what its remote has.
void addBranchPushItems(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch, QWidget* window)
{
    const QString title = KDMenuItemTitle(titleOfBranch(*branch));
    // Stored as a shared pointer to the base class, so whoever reads the item's data has to ask
    // the variant for that same type.
    const QVariant record = QVariant::fromValue(std::shared_ptr<ManagedObject>(branch));
    // This item comes complete from the helper, while the two below are given their command and
    // record here.
    addChainItem(menu, VLHeadBranchMenuItemHelper::forcePushWithLeaseMenuItemWithBranch(branch, menu), window);
    menu->addSeparator();
    addChainItem(menu, makeChainItem(menu, text("Publish \u201c%1\u201d\u2026").arg(title), "publishBranch:", record),
                 window);
    addChainItem(menu, makeChainItem(menu, text("Push \u201c%1\u201d To\u2026").arg(title), "pushRevision:", record),
                 window);
    menu->addSeparator();
}

// The head branch's merge, rebase and reset commands.
void addHeadBranchItems(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch, QWidget* window)
{
    const VLGitRepository& repository = *branch->repository();
    const QList<QList<QAction*>> groups = {
        {VLHeadBranchMenuItemHelper::mergeMenuItem(menu),
         VLHeadBranchMenuItemHelper::quickMergeMenuItemWithRepository(repository, menu),
         VLHeadBranchMenuItemHelper::rebaseMenuItem(menu),
         VLHeadBranchMenuItemHelper::quickRebaseMenuItemWithRepository(repository, menu),
         VLHeadBranchMenuItemHelper::rebaseOntoMenuItem(menu)},
        {VLHeadBranchMenuItemHelper::revertMenuItem(menu), VLHeadBranchMenuItemHelper::resetMenuItem(menu),
         VLHeadBranchMenuItemHelper::applyPatchMenuItem(menu)},
    };
    // A separator closes each group, also when some of its helpers answered null.
    for (const QList<QAction*>& group : groups) {
        for (QAction* item : group)
            if (item)
                addChainItem(menu, item, window);
        menu->addSeparator();
    }
}

// A git-flow branch's finish command; the git-flow area answers it through the responder chain and
// enables it, with the branch as the item's record.
void addGitFlowFinishItem(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch, QWidget* window)
{
    // The kinds are tested in this order and the first match decides. A branch of none of them
    // gets neither an item nor the separator at the end.
    const char* action = branch->isGitFlowFeatureBranch()   ? "finishGitFlowFeatureBranch:"
                         : branch->isGitFlowReleaseBranch() ? "finishGitFlowReleaseBranch:"
                         : branch->isGitFlowHotfixBranch()  ? "finishGitFlowHotfixBranch:"
                                                            : nullptr;
    if (!action)
        return;
    // With an action found, a branch that is neither feature nor release can only be a hotfix, so
    // the last case needs no test.
    const QString kind = branch->isGitFlowFeatureBranch()   ? text("Feature")
                         : branch->isGitFlowReleaseBranch() ? text("Release")
                                                            : text("Hotfix");
    QAction* item =
        menu->addAction(text("Finish %1 \u201c%2\u201d\u2026").arg(kind, branch->gitFlowRefName()));
    // Unlike the items of addChainItem, this one is in the menu already. Command and record still
    // have to be set before validateItem is asked about it.
    item->setObjectName(QString::fromLatin1(action));
    VLMenuItem::setRecord(item, branch);
    const QPointer<QWidget> target(window);
    item->setEnabled(target && KDResponderChain::validateItem(item, target));
    QObject::connect(item, &QAction::triggered, menu, [item, target] {
        if (target)
            KDResponderChain::sendAction(item->objectName(), item, target);
    });
    menu->addSeparator();
}

// The review pushes, while the user turned them on; the remotes area answers and enables them.
void addGerritItems(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch, QWidget* window)
{
    if (!UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsEnableGerritSupport)))
        return;
    const QString title = KDMenuItemTitle(titleOfBranch(*branch));
    QList<QAction*> items{menu->addAction(text("Push \u201c%1\u201d to Gerrit\u2026").arg(title))};
    items.first()->setObjectName(QStringLiteral("pushToGerritRemote:"));
    // The quick item names the remote it pushes to, so it needs a branch that tracks one. Both
    // places of %1 are replaced: "topic" tracking "origin" reads Quick Push “topic” to Gerrit
    // “origin refs/for/topic”.
    if (branch->isTracking() && !branch->isDetached()) {
        items.append(menu->addAction(text("Quick Push \u201c%1\u201d to Gerrit \u201c%2 refs/for/%1\u201d")
                                         .arg(title, KDMenuItemTitle(branch->trackedRemoteName()))));
        items.last()->setObjectName(QStringLiteral("quickPushToGerritRemote:"));
    }
    const QPointer<QWidget> target(window);
    for (QAction* item : items) {
        // The record comes first, since validateItem may need the branch to decide.
        VLMenuItem::setRecord(item, branch);
        item->setEnabled(target && KDResponderChain::validateItem(item, target));
        QObject::connect(item, &QAction::triggered, menu, [item, target] {
            if (target)
                KDResponderChain::sendAction(item->objectName(), item, target);
        });
    }
    menu->addSeparator();
}

} // namespace

QMenu* VLBranchMenuGenerator::menuForBranch(const std::shared_ptr<VLGitBranch>& branch, QWidget* parent)
{
    // The parent also decides where the chain items go, because the window is found by climbing
    // from it. The items are made at once here, not at the first opening.
    auto* menu = new QMenu(KDMenuItemTitle(titleOfBranch(*branch)), parent);
    addItemsOfBranch(menu, branch);
    return menu;
}

void VLBranchMenuGenerator::addItemsOfBranch(QMenu* menu, const std::shared_ptr<VLGitBranch>& branch)
{
    const auto repository = branch->repository();
    const QString title = KDMenuItemTitle(titleOfBranch(*branch));
    // The validators decide the enabled state when the menu is filled; at the click only the
    // existence of the branch is checked again. They get null because only their yes or no is used
    // here.
    VLGitCheckoutActionValidator checkout(repository);
    checkout.revision = branch->revision();
    // The lambda asks for the revision at the click, so it does not hold on to the one validated
    // here.
    addItem(menu, text("Check Out \u201c%1\u201d").arg(title), checkout.validateBefore(nullptr),
            onBranch(repository, branch,
                     [branch](VLRefsRepositoryCommands& c) { c.checkoutRevision(branch->revision()); }));
    menu->addSeparator();
    QWidget* window = commandWindow(menu->parentWidget());
    addGerritItems(menu, branch, window);
    addGitFlowFinishItem(menu, branch, window);
    // A detached HEAD is not treated as the head branch, so the transfer, merge, rebase and reset
    // items stay away from it.
    const bool isHead = branch->isHead() && !branch->isDetached();
    if (isHead) {
        addHeadBranchTransferItems(menu, branch, window);
    } else if (branch->ahead() == 0 && branch->behind() > 0) {
        // Answered by the remotes' fetch into the branch, through the window's chain.
        QAction* fastForward = VLHeadBranchMenuItemHelper::fastForwardMenuItemWithBranch(*branch, menu);
        // Offered only to a branch that has nothing of its own: 0 ahead and 3 behind gets the
        // item, while 1 ahead and 3 behind has diverged and does not. The record is set before
        // addChainItem validates the item.
        VLMenuItem::setRecord(fastForward, branch);
        addChainItem(menu, fastForward, window);
        menu->addSeparator();
    }
    addBranchPushItems(menu, branch, window);
    QMenu* tracking = menu->addMenu(text("Tracking"));
    // The submenu is shown for a detached HEAD too, but disabled and without a fill, so the menu
    // keeps its layout.
    tracking->setEnabled(!branch->isDetached());
    if (!branch->isDetached())
        fillOnFirstShow(tracking,
                        [repository, branch](QMenu* list) { addTrackingItems(list, repository, branch); });
    menu->addSeparator();
    if (isHead)
        addHeadBranchItems(menu, branch, window);
    VLGitRenameBranchActionValidator rename(repository);
    rename.branch = branch;
    addItem(menu, text("Rename \u201c%1\u201d\u2026").arg(title), rename.validateBefore(nullptr),
            onBranch(repository, branch, [branch](VLRefsRepositoryCommands& c) { c.renameBranch(branch); }));
    // The command takes a list, so the one branch is passed as a list of one.
    VLGitDeleteBranchActionValidator remove(repository);
    remove.branch = branch;
    addItem(
        menu, text("Delete \u201c%1\u201d\u2026").arg(title), remove.validateBefore(nullptr),
        onBranch(repository, branch, [branch](VLRefsRepositoryCommands& c) { c.deleteBranches({branch}); }));
    menu->addSeparator();
    VLGitCreateBranchActionValidator createBranch(repository);
    // The validator judges this starting point, while the click passes on the revision the branch
    // has by then.
    createBranch.startingRevision = branch->revision();
    addItem(menu, text("Create New Branch from \u201c%1\u201d\u2026").arg(title),
            createBranch.validateBefore(nullptr),
            onBranch(repository, branch,
                     [branch](VLRefsRepositoryCommands& c) { c.createNewBranch(branch->revision()); }));
    VLGitCreateTagActionValidator createTag(repository);
    createTag.startingRevision = branch->revision();
    addItem(menu, text("Create New Tag from \u201c%1\u201d\u2026").arg(title),
            createTag.validateBefore(nullptr),
            onBranch(repository, branch, [branch](VLRefsRepositoryCommands& c) {
                c.createNewTagFromRevision(branch->revision());
            }));
    menu->addSeparator();
    // The full name: a tag of the same name never stands in for the branch.
    addChainItem(menu,
                 makeChainItem(menu, text("Export Files from \u201c%1\u201d\u2026").arg(title), "exportRevision:",
                               branch->fullRefName()),
                 window);
    addChainItem(menu,
                 makeChainItem(menu, text("Compare \u201c%1\u201d with Revision\u2026").arg(title),
                               "compareRevisions:", branch->fullRefName()),
                 window);
    menu->addSeparator();
    // The name is copied into the lambda now, so this works without the repository and even after
    // the branch was deleted.
    addItem(menu, text("Copy Branch Name to Clipboard"), !branch->isDetached(),
            [name = branch->refName()] { QApplication::clipboard()->setText(name); });
}

QMenu* VLBranchMenuGenerator::menuForRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                                  QWidget* parent)
{
    auto* menu = new QMenu(KDMenuItemTitle(remoteBranch->refName()), parent);
    addItemsOfRemoteBranch(menu, remoteBranch);
    return menu;
}

void VLBranchMenuGenerator::addItemsOfRemoteBranch(QMenu* menu,
                                                   const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    const QString title = KDMenuItemTitle(remoteBranch->refName());
    // The repository is reached through the remote, which must therefore still be set when the
    // menu is filled. Holding it here lets the alert appear after the branch has lost its remote.
    const auto repository = remoteBranch->remote()->repository();
    const auto isThere = [remoteBranch] { return remoteBranch->remote() != nullptr; };
    // No revision is set, unlike for a local branch: the command receives the remote branch
    // itself.
    VLGitCheckoutActionValidator checkout(repository);
    addItem(menu, text("Check Out \u201c%1\u201d").arg(title), checkout.validateBefore(nullptr),
            ifStillThere(repository, remoteBranch->refName(), isThere, [remoteBranch, repository] {
                commandsOf(repository).checkoutRemoteBranch(remoteBranch);
            }));
    // Enabled without a validator; a remote branch that has gone is caught at the click.
    addItem(menu, text("Track \u201c%1\u201d in a New Branch\u2026").arg(title), true,
            ifStillThere(repository, remoteBranch->refName(), isThere, [remoteBranch, repository] {
                commandsOf(repository).trackRemoteBranch(remoteBranch);
            }));
}

void VLBranchMenuGenerator::addBranchListsToMenu(QMenu* menu,
                                                 std::function<std::shared_ptr<VLGitRepository>()> repository)
{
    // In a menu that is still empty this separator becomes the first action, which lets a caller
    // insert its own items ahead of the lists.
    menu->addSeparator();
    QMenu* local = menu->addMenu(text("Local Branches"));
    local->setObjectName(QStringLiteral("localBranchesMenu"));
    QMenu* remote = menu->addMenu(text("Remote Branches"));
    remote->setObjectName(QStringLiteral("remoteBranchesMenu"));
    // The repository comes as a function and is asked at each opening, so the lists follow a
    // window that changed to another one.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [local, remote, repository = std::move(repository)] {
        for (QMenu* list : {local, remote}) {
            // Clearing removes the actions, but the submenus remain children of the list and would
            // pile up with each opening. They are deleted later, from the event loop, and not in
            // the middle of this signal.
            list->clear();
            for (QMenu* submenu : list->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
                submenu->deleteLater();
        }
        // A repository that cannot be found lists no branches: its records hold the refs last read,
        // on which nothing can act any more.
        auto current = repository();
        if (current && !current->isValid())
            current = nullptr;
        // After the menu's own validation, which knows no branch lists.
        local->menuAction()->setEnabled(current && !current->allBranches().isEmpty());
        remote->menuAction()->setEnabled(current && !current->allRemoteBranches().isEmpty());
        // Both lists were emptied and disabled above, so nothing of the previous repository
        // remains.
        if (!current)
            return;
        const auto branches = current->allBranchesSortedByRelevance();
        VLMenuGroups::addEntries(
            *local, branches.size(), text("More Branches (%1)"),
            [&](qsizetype index) { return titleOfBranch(*branches.at(index)); },
            [&](QMenu& list, qsizetype index) {
                // The fill runs after this handler has returned, when `branches` is gone, so it
                // holds its own pointer to the branch. Until then the entry is an empty submenu
                // with a title.
                fillOnFirstShow(
                    list.addMenu(KDMenuItemTitle(titleOfBranch(*branches.at(index)))),
                    [branch = branches.at(index)](QMenu* entry) { addItemsOfBranch(entry, branch); });
            });
        const auto remoteBranches = current->allRemoteBranchesSortedByRelevance();
        VLMenuGroups::addEntries(
            *remote, remoteBranches.size(), text("More Branches (%1)"),
            [&](qsizetype index) { return remoteBranches.at(index)->refName(); },
            [&](QMenu& list, qsizetype index) {
                // As with the local branches, the pointer is copied for a fill that comes later.
                fillOnFirstShow(list.addMenu(KDMenuItemTitle(remoteBranches.at(index)->refName())),
                                [remoteBranch = remoteBranches.at(index)](QMenu* entry) {
                                    addItemsOfRemoteBranch(entry, remoteBranch);
                                });
            });
        // Fitted last, when all entries of both lists exist; the titles inside a branch's submenu
        // are fitted when that one fills.
        VLMenuTitle::fitItemTitlesOfMenu(*local);
        VLMenuTitle::fitItemTitlesOfMenu(*remote);
    });
}
