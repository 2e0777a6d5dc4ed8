/*
 * Rebuilds the row menu from scratch on each reload: the title functions word the items from the
 * pull request's number and branches, and addItem ties each item to an action name that the target
 * is asked about and later told to perform. Target, repository and pull requests have to be set
 * before reload, since the items take their titles, enabled state and target at that moment.
 */
#include "VLPullRequestMenuController.h"

#include "KDResponder.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

// Looks texts up under the controller's name as context, so translations have to be filed under
// that name.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLPullRequestMenuController", text);
}

} // namespace

QString VLPullRequestMenuController::viewPullRequestInBrowserTitle(const VLServicePullRequest& pullRequest)
{
    return pullRequest.number() == -1 ? tr("View Pull Request in Browser")
                                      : tr("View Pull Request #%1 in Browser").arg(pullRequest.number());
}

QString VLPullRequestMenuController::editPullRequestTitle(const VLServicePullRequest& pullRequest)
{
    return pullRequest.number() == -1 ? tr("Edit Pull Request") : tr("Edit Pull Request #%1…").arg(pullRequest.number());
}

QString VLPullRequestMenuController::checkoutPullRequestTitle(const VLServicePullRequest& pullRequest,
                                                              const VLGitRepository& repository)
{
    // The number -1 stands for none, and then the branches are not consulted.
    if (pullRequest.number() == -1)
        return tr("Check Out Pull Request");
    const auto head = pullRequest.branch();
    const auto local = head ? repository.branchForRefName(head->refName()) : nullptr;
    const auto tracking = head ? head->localBranchThatTracksCorrectRemoteBranchInRepository(repository) : nullptr;
    // For number 12 and a head "topic": without a local "topic" the title is "Check Out Pull
    // Request #12". With one, it stays so only if the tracking local branch stands at the head's
    // commit; no tracking branch, or one at another commit, adds the ellipsis.
    if (!local || (tracking && tracking->commitHash() == head->commitHash()))
        return tr("Check Out Pull Request #%1").arg(pullRequest.number());
    return tr("Check Out Pull Request #%1…").arg(pullRequest.number());
}

void VLPullRequestMenuController::addItem(const QString& title, const char* action,
                                          const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    QAction* item = menu()->addAction(title);
    // The object name carries the action, and both the validation below and the trigger read it
    // from there. Name and record are set before the target validates the item, so it can inspect
    // both.
    item->setObjectName(QString::fromLatin1(action));
    VLMenuItem::setRecord(item, pullRequest);
    KDResponder* target = m_target;
    if (target && target->respondsToAction(item->objectName()))
        item->setEnabled(target->validateUserInterfaceItem(item));
    else
        item->setEnabled(false);
    // The item is the connection's context, so the connection ends with it. The target is held as
    // a plain pointer and has to outlive the item.
    QObject::connect(item, &QAction::triggered, item, [target, item] {
        if (target)
            target->performAction(item->objectName(), item);
    });
}

void VLPullRequestMenuController::reload()
{
    if (!menu())
        return;
    // Cleared before the checks below, so a selection without a menu leaves no items of the
    // previous one.
    menu()->clear();
    // The list affects only the clicked row; several rows have no menu of their own.
    if (m_pullRequests.size() != 1 || !m_repository)
        return;
    const auto& pullRequest = m_pullRequests.first();
    addItem(editPullRequestTitle(*pullRequest), "editPullRequest:", pullRequest);
    addItem(checkoutPullRequestTitle(*pullRequest, *m_repository), "checkoutPullRequest:", pullRequest);
    menu()->addSeparator();
    addItem(viewPullRequestInBrowserTitle(*pullRequest), "viewPullRequestInBrowser:", pullRequest);
}
