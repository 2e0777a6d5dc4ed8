/*
 * Runs up to three steps in a chain: the merge on the service, the deletion of the head branch on
 * the remote, and a reload of the remotes. Each later step starts from the callback of the one
 * before, and m_step records which one is running, so that the one failure handler can tell a
 * failed merge from a failure after it. What the deletion needs from the pull request is copied
 * into members before the merge is sent.
 */
#include "VLServiceMergePullRequestAction.h"

#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitHelpers.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLLog.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestWriteOperation.h"
#include "ZODivRef.h"

#include <QCoreApplication>

VLServiceMergePullRequestAction::VLServiceMergePullRequestAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount, std::shared_ptr<VLGitRepository> repository)
    : VLServicePullRequestAction(std::move(servicePullRequest), std::move(serviceAccount))
    , m_repository(std::move(repository))
{
}

VLServiceMergePullRequestAction::~VLServiceMergePullRequestAction() = default;

// Made on first use and then kept, so the deletion and the reload share one manager. It needs
// m_repository, which actionDidMergePullRequest() checks before either step.
VLGitRemoteManager& VLServiceMergePullRequestAction::remoteManager()
{
    if (!m_remoteManager)
        m_remoteManager = VLGitRemoteManager::managerWithRepository(m_repository);
    return *m_remoteManager;
}

void VLServiceMergePullRequestAction::main()
{
    // Taken now: the record goes with the merge.
    m_pullRequestNumber = VLServicePullRequestWriteOperation::displayNumber(*servicePullRequest());
    // Without a branch record or a clone these members stay empty, and the action ends after the
    // merge even when a deletion was asked for.
    if (const auto head = servicePullRequest()->branch(); head && m_repository) {
        m_headBranchRefName = head->matchingRefNameInRepository(*m_repository);
        m_branchName = head->refName();
        m_headCommitHash = head->commitHash();
    }
    servicePullRequestManager().mergePullRequest(
        *servicePullRequest(), *serviceAccount(), m_mergeOptions,
        onMainQueue(&VLServiceMergePullRequestAction::actionDidMergePullRequest));
}

void VLServiceMergePullRequestAction::actionDidMergePullRequest()
{
    VLLog::write(VLLog::Category::Action, QStringLiteral("Merged pull request; deletes branch: %1")
                                              .arg(m_mergeOptions.deletesBranchAfterMerge ? "yes" : "no"));
    if (!m_mergeOptions.deletesBranchAfterMerge || m_headBranchRefName.isEmpty() || !m_repository) {
        actionDidFinish();
        return;
    }
    m_step = Step::DeletingBranch;
    // The name is checked bare and in full: for "topic", both "topic" and "refs/heads/topic" must
    // pass before a deletion is sent.
    if (!ZODivRef::isValidRefName(m_branchName) ||
        !ZODivRef::isValidRefName(QStringLiteral("refs/heads/") + m_branchName)) {
        failWithoutRecovery(deletionError(
            VLAppErrors::appValidationErrorWithMessage(std::nullopt),
            QCoreApplication::translate("VLServiceMergePullRequestAction", "“%1” is no valid branch name.")
                .arg(m_branchName)));
        return;
    }
    const auto remoteBranch = m_repository->remoteBranchForRefName(m_headBranchRefName);
    const auto info =
        remoteBranch ? VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*remoteBranch) : std::nullopt;
    if (!info) {
        actionDidFinish();
        return;
    }
    // The head the pull request had; a clone's own view of the branch when the service gave none.
    const QString lease = VLGitHelpers::isObjectHash(m_headCommitHash) ? m_headCommitHash : info->commitHash;
    remoteManager().deleteRemoteBranch(
        *info, lease, onMainQueue(&VLServiceMergePullRequestAction::actionDidDeleteRemoteBranch));
}

void VLServiceMergePullRequestAction::actionDidDeleteRemoteBranch()
{
    // The remote branch is already deleted here, so a failed reload keeps its own texts and isn't
    // reworded as a failed deletion.
    m_step = Step::ReloadingRemotes;
    remoteManager().reloadWithCompletionHandler(mainQueueEndingHandler());
}

void VLServiceMergePullRequestAction::actionDidFailWithError(const ErrorPtr& error)
{
    switch (m_step) {
    case Step::Merging:
        // Only a failed merge goes to the base class's handler; the later steps end through
        // failWithoutRecovery(), because the merge must not be sent a second time.
        VLServicePullRequestAction::actionDidFailWithError(error);
        return;
    case Step::DeletingBranch: {
        // The push's title on a line of its own: run on into its reason, the two read as one sentence.
        const QString reason = error->localizedFailureReason();
        // deletionError() replaces the description, so the original one moves into the reason and
        // isn't lost.
        failWithoutRecovery(deletionError(error, reason.isEmpty() ? error->localizedDescription()
                                                                  : error->localizedDescription() +
                                                                        QLatin1Char('\n') + reason));
        return;
    }
    case Step::ReloadingRemotes:
        failWithoutRecovery(error);
        return;
    }
}

ErrorPtr VLServiceMergePullRequestAction::deletionError(const ErrorPtr& error, const QString& reason) const
{
    QVariantMap userInfo = error->userInfo();
    // The order of the arg() calls matters: each fills the lowest-numbered marker left, so the
    // branch name goes in last, where a "%1" inside it can't be filled by a later call.
    userInfo.insert(
        QString::fromLatin1(ErrorDescriptionKey),
        QCoreApplication::translate("VLServiceMergePullRequestAction",
                                    "Pull Request #%1 was merged, but its branch “%2” wasn't deleted")
            .arg(m_pullRequestNumber)
            .arg(m_branchName));
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(error->domain(), error->code(), userInfo);
}
