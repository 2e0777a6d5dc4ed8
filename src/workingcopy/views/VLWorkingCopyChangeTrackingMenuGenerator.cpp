/*
 * Fills a menu with the refs a branch can track and sends the chosen one as a command.
 * makeMenuItems() lists remote and then local branches, noting whether any of them was marked as
 * tracked, and that note decides the mark on the closing removal item. Every command item comes
 * from addCommandItem(), which stores the action name as the item's object name and reads it back
 * when the item is triggered.
 */
#include "VLWorkingCopyChangeTrackingMenuGenerator.h"

#include "Assert.h"
#include "KDResponderChain.h"
#include "KDViewController.h"
#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"

namespace {

constexpr char SetUpstreamAction[] = "setUpstreamBranch:";
constexpr char UnsetUpstreamAction[] = "unsetUpstreamBranch:";

// Compared by full name: a local and a remote branch may share a short one.
bool isTrackingRef(const VLGitBranch& branch, const VLGitRef& ref)
{
    // For example, refs/heads/origin/main and refs/remotes/origin/main both shorten to
    // origin/main, yet only one of them may be the tracked ref.
    if (const auto svnBranch = branch.trackedSVNRemoteBranch())
        if (svnBranch->fullRefName() == ref.fullRefName())
            return true;
    for (const auto& tracked : branch.allTrackedRefs())
        if (tracked->fullRefName() == ref.fullRefName())
            return true;
    return false;
}

} // namespace

VLWorkingCopyChangeTrackingMenuGenerator::VLWorkingCopyChangeTrackingMenuGenerator(QWidget* window)
    : m_window(window)
{
}

QAction*
VLWorkingCopyChangeTrackingMenuGenerator::addCommandItem(const QString& title, const char* action,
                                                         const std::shared_ptr<ManagedObject>& object)
{
    const QPointer<KDViewController> target = m_target;
    const QPointer<QWidget> window = m_window;
    // Remembered as the item is made: if a target was set and has since been destroyed, the item
    // does nothing instead of falling back to the window's responders.
    const bool hasTarget = !target.isNull();
    QAction* item = addMenuItemWithTitle(title, [target, window, hasTarget](QAction* sender) {
        if (hasTarget) {
            if (target)
                target->performAction(sender->objectName(), sender);
        } else if (window) {
            KDResponderChain::sendAction(sender->objectName(), sender, window);
        }
    });
    item->setObjectName(QString::fromLatin1(action));
    VLMenuItem::setRecord(item, object);
    return item;
}

void VLWorkingCopyChangeTrackingMenuGenerator::makeMenuItems()
{
    if (!m_repository || !m_branch)
        return;
    bool marked = false;
    const auto addRefItem = [this, &marked](const std::shared_ptr<VLGitRef>& ref) {
        QAction* item = addCommandItem(ref->refName(), SetUpstreamAction, ref);
        const bool tracked = isTrackingRef(*m_branch, *ref);
        // Only tracked refs become checkable, and that has to come first, because QAction ignores
        // setChecked(true) on an action that is not checkable.
        item->setCheckable(tracked);
        item->setChecked(tracked);
        marked = marked || tracked;
    };
    addMenuItemWithTitle(tr("Remote Branches"))->setEnabled(false);
    for (const auto& remoteBranch : m_repository->allRemoteBranchesSortedByRelevance()) {
        // An unnamed branch is skipped as well as asserted against, so no blank item appears where
        // the assertion does not stop the program.
        VL_ASSERT(
            !remoteBranch->refName().isEmpty(),
            QStringLiteral("Expected valid ref name for remote branch: %1").arg(remoteBranch->fullRefName()));
        if (!remoteBranch->refName().isEmpty())
            addRefItem(remoteBranch);
    }
    addSeparatorMenuItem();
    addMenuItemWithTitle(tr("Local Branches"))->setEnabled(false);
    // Not the branch itself: git sets no branch as its own upstream and would report success.
    for (const auto& branch : m_repository->allBranchesSortedByRelevance())
        if (!branch->isDetached() && branch->fullRefName() != m_branch->fullRefName())
            addRefItem(branch);
    addSeparatorMenuItem();
    QAction* remove = addCommandItem(tr("Remove Tracking"), UnsetUpstreamAction, m_branch);
    // Only for what no listed item shows, such as a Subversion branch.
    const bool removeMarked = !marked && m_branch->isTracking();
    // With a listed ref marked, this item stays plain, so the tracking state shows in one place.
    remove->setCheckable(removeMarked);
    remove->setChecked(removeMarked);
}
