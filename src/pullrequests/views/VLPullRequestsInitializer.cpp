#include "VLPullRequestsInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteReportCreator.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLPullRequestAvailability.h"
#include "VLPullRequestsViewController.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLServicePullRequestController.h"

#include <QAction>
#include <QApplication>

namespace {

bool canMakePullRequests(const VLGitRemote& remote)
{
    return VLPullRequestAvailability::pullRequestAvailability(remote) == VLPullRequestAvailabilityStatus::Configured;
}

// A local branch stands for the first remote branch it tracks whose remote takes pull requests.
std::shared_ptr<VLGitRemoteBranch> trackedRemoteBranchForPullRequests(const VLGitBranch& branch)
{
    for (const auto& ref : branch.allTrackedRefs())
        if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(ref))
            if (const auto remote = remoteBranch->remote(); remote && canMakePullRequests(*remote))
                return remoteBranch;
    return nullptr;
}

// A remote branch's or a local branch's menu opens a new pull request with that branch as its head,
// into its remote's service repository; a remote that cannot take pull requests does nothing.
void createServicePullRequestFromRef(const std::shared_ptr<VLGitRepository>& repository, QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    const auto local = VLMenuItem::branchValue(item);
    const auto branch =
        local ? trackedRemoteBranchForPullRequests(*local) : VLMenuItem::remoteBranchValue(item);
    const std::shared_ptr<VLGitRemote> remote = branch ? branch->remote() : nullptr;
    if (!remote || !canMakePullRequests(*remote)) {
        QApplication::beep();
        return;
    }
    VLServicePullRequestCreationInfo creationInfo;
    creationInfo.branchRefName = branch->localRefName();
    VLServicePullRequestController::sharedController().createPullRequest(remote->serviceRepository(), repository,
                                                                         creationInfo, QApplication::activeWindow());
}

} // namespace

void VLPullRequestsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLPullRequestsNavigationIdentifier),
        [] { return std::make_unique<VLPullRequestsViewController>(); });
    // The window's pull-request items, the branch menus' Create Pull Request among them.
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::PullRequest, [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLPullRequestActionSenderValidator::validatorWithRepository(repository);
        });
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createServicePullRequestFromRef:"),
        {.perform = createServicePullRequestFromRef, .isEnabled = [](const VLGitRepository& repository) {
             const auto remotes = repository.allRemotes();
             return std::any_of(remotes.cbegin(), remotes.cend(),
                                [](const auto& remote) { return canMakePullRequests(*remote); });
         }});
    // The remote report names each remote's pull-request availability, which this area judges.
    VLGitRemoteReportCreator::setPullRequestAvailabilityProvider([](const VLGitRemote& remote) {
        return int(VLPullRequestAvailability::pullRequestAvailability(remote));
    });
}
