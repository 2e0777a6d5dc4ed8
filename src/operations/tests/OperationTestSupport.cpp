/*
 * Implements the gate, which blocks callers on a condition variable, and the probe, which runs the
 * test's function between setting two flags.
 */
#include "OperationTestSupport.h"

void Gate::open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_condition.notify_all();
}

void Gate::wait()
{
    std::unique_lock lock(m_mutex);
    // The predicate covers spurious wake-ups and a gate that was opened before the wait.
    m_condition.wait(lock, [this] { return m_open; });
}

ProbeOperation::ProbeOperation(std::shared_ptr<ManagedObjectContext> context,
                               const VLGitRepositoryDescriptor& descriptor, QStringList groups, bool isWrite,
                               std::function<void(ProbeOperation&)> work)
    : VLGitRepositoryOperation(std::move(context), descriptor)
    , m_groups(std::move(groups))
    , m_isWrite(isWrite)
    , m_work(std::move(work))
{
}

void ProbeOperation::execute()
{
    started = true;
    if (m_work)
        m_work(*this);
    executed = true;
}
