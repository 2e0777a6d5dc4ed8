/*
 * Pushes a local branch to a chosen name on a remote and, if asked, makes it track the result.
 * Control runs in steps: main checks the name and starts the push, actionDidPublishBranch works
 * out the tracking ref, and the branch manager sets the upstream. Each answer returns through the
 * main queue before the next step, and an error in either ends the action as failed.
 */
#include "VLGitPublishBranchAction.h"

#include "VLGitBranchManager.h"
#include "VLGitRef.h"
#include "VLGitRemoteTransferManager.h"
#include "VLValidator.h"
#include "ZODivRefSpec.h"

#include "Assert.h"
#include "MainQueue.h"

VLGitPublishBranchAction::VLGitPublishBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   VLGitBranchInfo branchInfo, VLGitRemoteInfo remoteInfo,
                                                   QString remoteRefName, quint64 pushOptions,
                                                   bool tracksBranch)
    : VLGitAction(repository)
    , m_branchInfo(std::move(branchInfo))
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteRefName(std::move(remoteRefName))
    , m_pushOptions(pushOptions)
    , m_tracksBranch(tracksBranch)
{
}

void VLGitPublishBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The name is the user's: checked here, so that git never reads it as anything but a ref.
    if (!VLGitRef::isValidRefName(m_remoteRefName) || m_remoteRefName == QLatin1String("HEAD")) {
        actionDidFailWithError(VLValidator::makeValidationErrorWithMessage(
            QStringLiteral("\u201c%1\u201d is not a valid branch name.").arg(m_remoteRefName)));
        // Nothing has been sent at this point, so a bad name leaves the remote untouched.
        return;
    }
    const auto self = std::static_pointer_cast<VLGitPublishBranchAction>(shared_from_this());
    // Both sides are full ref names: for `login` the destination is refs/heads/login, so git need
    // not guess whether a branch or a tag is meant when the remote does not have it yet.
    manager<VLGitRemoteTransferManager>().publishRef(m_remoteInfo, m_branchInfo.fullRefName,
                                                     QStringLiteral("refs/heads/") + m_remoteRefName,
                                                     m_pushOptions, [self](const ErrorPtr& error) {
                                                         MainQueue::async([self, error] {
                                                             if (error)
                                                                 self->actionDidFailWithError(error);
                                                             else
                                                                 self->actionDidPublishBranch();
                                                         });
                                                     });
}

void VLGitPublishBranchAction::actionDidPublishBranch()
{
    VL_ASSERT_MAIN_THREAD();
    // Set before the upstream is tried, since the push has already succeeded whatever comes of
    // that step.
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(true);
    // The push moved the tracking ref the remote's fetch refspecs name for the new branch; a remote
    // whose refspecs leave it out has none, and then there is nothing to track.
    const QString remoteBranchRefName = QStringLiteral("refs/heads/") + m_remoteRefName;
    QString trackingRefName;
    for (const QString& text : m_remoteInfo.fetchRefSpecs) {
        const auto refSpec = ZODivRefSpec::refSpecFromString(text);
        if (const auto destination =
                refSpec ? refSpec->destinationForSourceRefName(remoteBranchRefName) : std::nullopt) {
            trackingRefName = *destination;
            break;
        }
    }
    // Still a success: the branch is on the remote, and only the upstream is left as it was.
    if (!m_tracksBranch || trackingRefName.isEmpty()) {
        actionDidFinish();
        return;
    }
    // Waited for, so that the reload after the action shows the upstream.
    const auto self = std::static_pointer_cast<VLGitPublishBranchAction>(shared_from_this());
    // Takes the full name of the tracking ref but the short name of the local branch.
    manager<VLGitBranchManager>().setUpstream(trackingRefName, m_branchInfo.name,
                                              [self](const ErrorPtr& error) {
                                                  MainQueue::async([self, error] {
                                                      // An error here does not undo the push: the branch
                                                      // stays published though the action fails.
                                                      if (error)
                                                          self->actionDidFailWithError(error);
                                                      else
                                                          self->actionDidFinish();
                                                  });
                                              });
}
