/*
 * Runs a chain of asynchronous steps on the main thread: re-create the remotes, store their
 * connections one at a time, reload, then fetch. Each step passes the next one on as its
 * completion, so the reload comes after the last connection and the fetches look the remotes up in
 * the reloaded repository. The fetches are all enqueued in one go, and a countdown kept on the
 * main thread ends the action.
 */
#include "VLGitRestoreRemotesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRemote.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"

VLGitRestoreRemotesAction::VLGitRestoreRemotesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     QList<VLGitRemoteInfo> remoteInfos)
    : VLGitRemoteAction(repository)
    , m_remoteInfos(std::move(remoteInfos))
{
}

void VLGitRestoreRemotesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_remoteInfos.isEmpty()) {
        actionDidFinish();
        return;
    }
    remoteManager().restoreRemotesWithInfos(m_remoteInfos, continuation([this] { storeConnections(0); }));
}

// The snapshot's own connections, made when it was taken: its stored options as they were.
void VLGitRestoreRemotesAction::storeConnections(qsizetype index)
{
    VL_ASSERT_MAIN_THREAD();
    // Two steps per snapshot: the fetch side, then the push side when it has a URL of its own.
    const qsizetype snapshot = index / 2;
    // With two snapshots, indexes 0 to 3 stand for the first's fetch and push side, then the
    // second's; index 4 gives snapshot 2, which is past the end and leads on to the reload.
    if (snapshot >= m_remoteInfos.size()) {
        remoteManager().reloadWithCompletionHandler(continuation([this] { fetchRemotes(); }));
        return;
    }
    const VLGitRemoteInfo& info = m_remoteInfos[snapshot];
    const bool isPush = index % 2 == 1;
    // Without a push URL the connection is null, and the push step is skipped even if the snapshot
    // carries an upstream connection.
    const VLGitRemoteConnectionPtr connection =
        isPush ? (info.pushURL.isEmpty() ? nullptr : info.upstreamRemoteConnection)
               : info.downstreamRemoteConnection;
    const auto next = continuation([this, index] { storeConnections(index + 1); });
    // A section written back as git had it holds its connections already: storing them again would
    // fold a key given twice (two push URLs) into one.
    if (!connection || !info.configurationEntries.isEmpty()) {
        next(nullptr);
        return;
    }
    remoteManager().storeRemoteConnection(
        connection, info,
        isPush ? VLGitRemoteConnectionType::Upstream : VLGitRemoteConnectionType::Downstream, next);
}

void VLGitRestoreRemotesAction::fetchRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    QList<VLGitRemoteInfo> fetched;
    for (const VLGitRemoteInfo& info : m_remoteInfos)
        if (const auto remote = repository()->remoteForName(info.name))
            fetched.append(VLGitRemoteInfo::remoteInfoWithRemote(*remote));
    // Remotes not found by name after the reload are not waited for: three snapshots of which two
    // are found start the countdown at 2.
    m_fetchesRunning = fetched.size();
    if (fetched.isEmpty()) {
        actionDidFinish();
        return;
    }
    const std::weak_ptr<VLGitRestoreRemotesAction> weakSelf =
        std::static_pointer_cast<VLGitRestoreRemotesAction>(shared_from_this());
    for (const VLGitRemoteInfo& info : fetched) {
        manager<VLGitRemoteTransferManager>().fetchRemote(
            info, {}, 0, [weakSelf](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
                // The hop to the main queue keeps the counter and the first error on one thread,
                // so they need no lock.
                MainQueue::async([weakSelf, error] {
                    const auto self = weakSelf.lock();
                    if (!self)
                        return;
                    if (error && !self->m_firstFetchError)
                        self->m_firstFetchError = error;
                    // A failure does not cut the wait short: success, error A, error B count 2, 1,
                    // 0, and the action then fails with A.
                    if (--self->m_fetchesRunning > 0)
                        return;
                    if (self->m_firstFetchError)
                        self->actionDidFailWithError(self->m_firstFetchError);
                    else
                        self->actionDidFinish();
                });
            });
    }
}
