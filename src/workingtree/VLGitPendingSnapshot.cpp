/*
 * Takes a working-tree snapshot through VLGitWorkingTreeManager without waiting for it. The two
 * factories return a pending object at once and give the manager a handler made by
 * settlingHandler(). That handler goes through the main queue to settle(), which stores the result
 * and then runs the handlers whenSettled() has collected. The state moves once, from Pending to
 * Taken or Failed.
 */
#include "VLGitPendingSnapshot.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

std::shared_ptr<VLGitPendingSnapshot>
VLGitPendingSnapshot::snapshotForEntries(const std::shared_ptr<VLGitRepository>& repository,
                                         const QList<VLGitWorkingTreeEntry>& entries, bool indexOnly)
{
    VL_ASSERT_MAIN_THREAD();
    auto pending = std::make_shared<VLGitPendingSnapshot>();
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository);
    if (indexOnly)
        manager->indexSnapshotForEntries(entries, settlingHandler(pending, manager));
    else
        manager->snapshotForEntries(entries, settlingHandler(pending, manager));
    return pending;
}

std::shared_ptr<VLGitPendingSnapshot> VLGitPendingSnapshot::snapshotForApplyingRevisions(
    const std::shared_ptr<VLGitRepository>& repository, const QList<VLGitWorkingTreeEntry>& entries,
    const QStringList& revisions, unsigned mainline, bool mergesRevision)
{
    VL_ASSERT_MAIN_THREAD();
    auto pending = std::make_shared<VLGitPendingSnapshot>();
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository);
    manager->snapshotForApplyingRevisions(entries, revisions, mainline, mergesRevision,
                                          settlingHandler(pending, manager));
    return pending;
}

std::function<void(const VLGitWorkingTreeSnapshot&, const ErrorPtr&)>
VLGitPendingSnapshot::settlingHandler(const std::shared_ptr<VLGitPendingSnapshot>& pending,
                                      std::shared_ptr<const void> manager)
{
    return [pending, manager](const VLGitWorkingTreeSnapshot& snapshot, const ErrorPtr& error) {
        // settle() asserts the main thread, so the result takes this hop whatever thread the
        // manager calls back on. Capturing pending keeps the object alive even when the caller has
        // dropped it.
        MainQueue::async([pending, snapshot, error] {
            pending->settle(error ? std::nullopt : std::optional(snapshot), error);
        });
    };
}

void VLGitPendingSnapshot::whenSettled(std::function<void(const VLGitPendingSnapshot&)> handler)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_state == State::Pending)
        m_handlers.push_back(std::move(handler));
    else
        handler(*this);
}

void VLGitPendingSnapshot::settle(const std::optional<VLGitWorkingTreeSnapshot>& snapshot,
                                  const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // A second result is ignored: the first one stands and no handler runs twice.
    if (m_state != State::Pending)
        return;
    m_snapshot = snapshot;
    m_error = error;
    // Failed does not imply an error: a snapshot that is not valid gives Failed even when the
    // error is null.
    m_state = snapshot && snapshot->isValid() ? State::Taken : State::Failed;
    // The state is final and the list detached before the loop, so a handler that calls
    // whenSettled() has its new handler run at once instead of growing the vector being walked.
    const auto handlers = std::move(m_handlers);
    m_handlers.clear();
    for (const auto& handler : handlers)
        handler(*this);
}
