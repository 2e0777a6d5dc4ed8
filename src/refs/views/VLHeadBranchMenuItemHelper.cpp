/*
 * Builds the menu items for the head branch's commands. Fixed items go straight to makeItem; the
 * quick ones go through trackingItem or commandTitledItem, which return null when there is nothing
 * to name. Nothing is triggered or connected here: an item carries its command as its object name,
 * and whoever shows the menu has to act on it.
 */
#include "VLHeadBranchMenuItemHelper.h"

#include "KDMenu.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"

#include <QAction>
#include <QApplication>

namespace {

// The titles are translated when an item is made, under one fixed context, since this class is no
// QObject with a tr() of its own.
QString text(const char* source)
{
    return QApplication::translate("VLHeadBranchMenuItemHelper", source);
}

// The parent owns the item. The command string must match the one its handler is registered under,
// as the title plays no part in finding it.
QAction* makeItem(const QString& title, const char* command, QObject* parent)
{
    auto* item = new QAction(title, parent);
    item->setObjectName(QString::fromLatin1(command));
    return item;
}

// An item that names the head branch and the ref it tracks, in the order the title gives; null
// while the head branch tracks nothing.
QAction* trackingItem(const VLGitRepository& repository, const QString& title, bool headFirst,
                      const char* command, QObject* parent)
{
    const auto head = repository.headBranch();
    const auto tracked = head ? head->trackedRef() : nullptr;
    if (!tracked)
        return nullptr;
    // With main tracking origin/main, headFirst false gives origin/main and then main, as in
    // “Quick Merge “origin/main” Into “main””; headFirst true gives “Quick Rebase “main” on
    // “origin/main””.
    const QString first = headFirst ? head->revision() : tracked->revision();
    const QString second = headFirst ? tracked->revision() : head->revision();
    // Both names go into one arg() call, which replaces the markers in a single pass, so a ref
    // name that itself contains “%2” is left as it is.
    return makeItem(title.arg(KDMenuItemTitle(first), KDMenuItemTitle(second)), command, parent);
}

// The title alone decides whether there is an item: an empty one gives null, so a caller has to
// check before adding it to a menu.
QAction* commandTitledItem(const VLGitRepository& repository, const char* command, QObject* parent)
{
    const QString title = VLRepositoryViewController::repositoryCommandTitle(QString::fromLatin1(command), repository);
    return title.isEmpty() ? nullptr : makeItem(title, command, parent);
}

} // namespace

QAction* VLHeadBranchMenuItemHelper::pushMenuItem(QObject* parent)
{
    return makeItem(text("Push…"), "push:", parent);
}

QAction* VLHeadBranchMenuItemHelper::quickPushMenuItemWithRepository(const VLGitRepository& repository,
                                                                     QObject* parent)
{
    return commandTitledItem(repository, "quickPush:", parent);
}

QAction* VLHeadBranchMenuItemHelper::quickPullMenuItemWithRepository(const VLGitRepository& repository,
                                                                     QObject* parent)
{
    return commandTitledItem(repository, "quickPull:", parent);
}

QAction*
VLHeadBranchMenuItemHelper::forcePushWithLeaseMenuItemWithBranch(const std::shared_ptr<VLGitBranch>& branch,
                                                                 QObject* parent)
{
    // Without a branch the item is still made, only with no record on it.
    QAction* item = makeItem(text("Force Push with Lease…"), "forcePushWithLease:", parent);
    // The branch itself, so that its validation and its command both act on it, not on HEAD.
    if (branch)
        VLMenuItem::setRecord(item, branch);
    return item;
}

QAction* VLHeadBranchMenuItemHelper::pullMenuItem(QObject* parent)
{
    return makeItem(text("Pull…"), "pull:", parent);
}

QAction* VLHeadBranchMenuItemHelper::fastForwardMenuItemWithBranch(const VLGitBranch& branch, QObject* parent)
{
    return makeItem(text("Fast-Forward “%1”").arg(KDMenuItemTitle(branch.refName())),
                    "fastForwardBranch:", parent);
}

QAction* VLHeadBranchMenuItemHelper::mergeMenuItem(QObject* parent)
{
    return makeItem(text("Merge With Revision…"), "merge:", parent);
}

QAction* VLHeadBranchMenuItemHelper::quickMergeMenuItemWithRepository(const VLGitRepository& repository,
                                                                      QObject* parent)
{
    // The flag must agree with the word order of the title: a merge names the tracked ref first,
    // the rebase below names the head branch first.
    return trackingItem(repository, text("Quick Merge “%1” Into “%2”"), false, "quickMergeRevision:", parent);
}

QAction* VLHeadBranchMenuItemHelper::rebaseMenuItem(QObject* parent)
{
    return makeItem(text("Rebase On Revision…"), "rebase:", parent);
}

QAction* VLHeadBranchMenuItemHelper::quickRebaseMenuItemWithRepository(const VLGitRepository& repository,
                                                                       QObject* parent)
{
    return trackingItem(repository, text("Quick Rebase “%1” on “%2”"), true,
                        "quickRebaseOnRevision:", parent);
}

QAction* VLHeadBranchMenuItemHelper::rebaseOntoMenuItem(QObject* parent)
{
    return makeItem(text("Rebase Onto Revision…"), "rebaseOnto:", parent);
}

QAction* VLHeadBranchMenuItemHelper::revertMenuItem(QObject* parent)
{
    // The command is resetToHEAD:, whatever the method's name suggests; a handler for this item is
    // found under that string.
    return makeItem(text("Discard All Local Changes…"), "resetToHEAD:", parent);
}

QAction* VLHeadBranchMenuItemHelper::resetMenuItem(QObject* parent)
{
    return makeItem(text("Reset to Revision…"), "reset:", parent);
}

QAction* VLHeadBranchMenuItemHelper::applyPatchMenuItem(QObject* parent)
{
    return makeItem(text("Apply Patch…"), "applyPatch:", parent);
}
