/*
 * Deletes the remote ref through the transfer manager and then, if asked to, puts a local branch's
 * former upstream back. Whether to do so is settled in main() before the push and carried along in
 * the callbacks. Both asynchronous steps return through the main queue before they touch the
 * action, and their callbacks hold it strongly, so it stays alive until its end is reported.
 * setUpstreamToRestore() has to be called before the action runs, as main() reads what it sets.
 */
#include "VLGitUnpublishRefAction.h"

#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"

#include "Assert.h"
#include "MainQueue.h"

VLGitUnpublishRefAction::VLGitUnpublishRefAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitRemoteInfo remoteInfo, QString remoteRefName,
                                                 QString publishedObjectHash)
    : VLGitAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteRefName(std::move(remoteRefName))
    , m_publishedObjectHash(std::move(publishedObjectHash))
{
}

void VLGitUnpublishRefAction::setUpstreamToRestore(QString branchName, QString upstreamRefName)
{
    m_branchName = std::move(branchName);
    m_upstreamRefName = std::move(upstreamRefName);
    // A flag of its own, because an empty upstream name is a real request too and cannot stand for
    // “nothing to restore”.
    m_restoresUpstream = true;
}

bool VLGitUnpublishRefAction::tracksThePublishedBranch() const
{
    const auto branch = repository()->branchForRefName(m_branchName);
    // Null when the branch is gone, tracks nothing or tracks something other than a remote branch;
    // the answer is then no.
    const auto tracked =
        branch ? std::dynamic_pointer_cast<VLGitRemoteBranch>(branch->trackedRef()) : nullptr;
    // Both the remote and the ref must match. After unpublishing “refs/heads/topic” from “origin”,
    // a branch that tracks “topic” on another remote, or another branch of “origin”, keeps its
    // upstream.
    return tracked && tracked->remote() && tracked->remote()->name() == m_remoteInfo.name &&
           tracked->localFullRefName() == m_remoteRefName;
}

void VLGitUnpublishRefAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Read before the push: once the remote-tracking ref is gone, the record tracks nothing.
    const bool restoresUpstream = m_restoresUpstream && tracksThePublishedBranch();
    const auto self = std::static_pointer_cast<VLGitUnpublishRefAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().unpublishRef(m_remoteInfo, m_remoteRefName, m_publishedObjectHash,
                                                       [self, restoresUpstream](const ErrorPtr& error) {
                                                           MainQueue::async([self, error, restoresUpstream] {
                                                               if (error) {
                                                                   self->actionDidFailWithError(error);
                                                                   return;
                                                               }
                                                               // Requested only once the push has succeeded, and
                                                               // before the upstream step, so both reloads are
                                                               // asked for whether or not that step then fails.
                                                               self->setNeedsReloadBranches(true);
                                                               self->setNeedsReloadRemotes(true);
                                                               if (restoresUpstream)
                                                                   self->restoreUpstream();
                                                               else
                                                                   self->actionDidFinish();
                                                           });
                                                       });
}

void VLGitUnpublishRefAction::restoreUpstream()
{
    // The branch is off the remote either way: a failure here only leaves the old upstream gone.
    const auto self = std::static_pointer_cast<VLGitUnpublishRefAction>(shared_from_this());
    // Shared by both calls below. An error here still ends the action as failed, although the
    // remote ref is already deleted.
    const auto finished = [self](const ErrorPtr& error) {
        MainQueue::async([self, error] {
            if (error)
                self->actionDidFailWithError(error);
            else
                self->actionDidFinish();
        });
    };
    auto& branches = manager<VLGitBranchManager>();
    // No earlier upstream means removing the present one, which is a separate call; its callback's
    // extra first argument is not needed.
    if (m_upstreamRefName.isEmpty())
        branches.unsetUpstreamForBranchWithRefName(
            m_branchName, [finished](const auto&, const ErrorPtr& error) { finished(error); });
    else
        branches.setUpstream(m_upstreamRefName, m_branchName, finished);
}
