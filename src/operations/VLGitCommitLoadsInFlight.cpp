/*
 * Lets several callers share one running commit load per query. addHandler() files a waiter and
 * tells the first caller to start the load; that load then calls addCommit() for each commit and
 * finish() once at the end. One mutex guards the table and the waiters, and handlers are called
 * without it held.
 */
#include "VLGitCommitLoadsInFlight.h"

#include <utility>

VLGitCommitLoadsInFlight& VLGitCommitLoadsInFlight::sharedLoads()
{
    static VLGitCommitLoadsInFlight loads;
    return loads;
}

bool VLGitCommitLoadsInFlight::addHandler(const QString& query, CommitsHandler handler, CommitHandler commitHandler)
{
    // Held by shared pointer so that deliverCommits() can keep the handler after unlocking, even
    // if the list of waiters grows meanwhile.
    Waiter waiter{std::move(handler),
                  commitHandler ? std::make_shared<const CommitHandler>(std::move(commitHandler)) : nullptr};
    const std::lock_guard lock(m_mutex);
    const auto found = m_loads.find(query);
    if (found != m_loads.end()) {
        (*found)->waiters.append(std::move(waiter));
        return false;
    }
    auto load = std::make_shared<Load>();
    load->waiters.append(std::move(waiter));
    m_loads.insert(query, std::move(load));
    return true;
}

void VLGitCommitLoadsInFlight::addCommit(const QString& query, const VLGitCommit& commit)
{
    std::shared_ptr<Load> load;
    {
        const std::lock_guard lock(m_mutex);
        // A query with no load under way gives null, and its commit is dropped.
        load = m_loads.value(query);
        if (!load)
            return;
        load->commits.append(commit);
    }
    deliverCommits(*load);
}

void VLGitCommitLoadsInFlight::deliverCommits(Load& load)
{
    // The handlers run outside the lock, so that a handler filed meanwhile on another thread never
    // waits for the rows a handler builds.
    QList<std::pair<std::shared_ptr<const CommitHandler>, qsizetype>> pending;
    qsizetype count = 0;
    {
        const std::lock_guard lock(m_mutex);
        count = load.commits.size();
        for (Waiter& waiter : load.waiters) {
            // With three commits read, a waiter filed now has a count of 0: the fourth commit
            // brings it indexes 0 to 3, while a waiter that had three gets only index 3.
            if (!waiter.commitHandler || waiter.deliveredCount == count)
                continue;
            pending.append({waiter.commitHandler, waiter.deliveredCount});
            waiter.deliveredCount = count;
        }
    }
    for (const auto& [commitHandler, first] : std::as_const(pending))
        for (qsizetype index = first; index < count; ++index)
            (*commitHandler)(load.commits.at(index));
}

void VLGitCommitLoadsInFlight::finish(const QString& query, const QList<VLGitCommit>& commits, const ErrorPtr& error)
{
    std::shared_ptr<Load> load;
    {
        const std::lock_guard lock(m_mutex);
        // Once the load is out of the table, addHandler() can no longer reach its waiters, so they
        // are read below without the lock; the same query asked from here on starts a new load.
        load = m_loads.take(query);
    }
    if (!load)
        return;
    // A handler filed after the last commit was read still has them all before the answer.
    if (!error)
        deliverCommits(*load);
    for (const Waiter& waiter : std::as_const(load->waiters))
        if (waiter.handler)
            waiter.handler(commits, error);
}
