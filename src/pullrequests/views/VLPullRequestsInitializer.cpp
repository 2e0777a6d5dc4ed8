#include "VLPullRequestsInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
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

// A remote branch's menu opens a new pull request with that branch as its head, into its remote's
// service repository; a remote that cannot take pull requests does nothing.
void createServicePullRequestFromRef(const std::shared_ptr<VLGitRepository>& repository, QObject* sender)
{
    const auto branch = VLMenuItem::remoteBranchValue(qobject_cast<QAction*>(sender));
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
}
