/*
 * Ties tasks to one run of a session by stamping them with the run's identifier and holding them
 * in a set. A result counts only if both the stamp and the set membership still match.
 */
#include "VLBackgroundSession.h"

#include "Assert.h"
#include "KDStringAdditions.h"

VLBackgroundSession::VLBackgroundSession()
    : m_identifier(KDUUIDString())
{
}

void VLBackgroundSession::addTask(const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_PARAMETER_ASSERT(task != nullptr, "task");
    if (!task)
        return;
    task->setBackgroundSessionIdentifier(m_identifier);
    m_tasks.insert(task);
}

void VLBackgroundSession::removeTask(const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_PARAMETER_ASSERT(task != nullptr, "task");
    if (!task || task->backgroundSessionIdentifier() != m_identifier)
        return;
    // The stamp is cleared so that the task no longer passes as part of this run.
    task->setBackgroundSessionIdentifier({});
    m_tasks.erase(task);
}

bool VLBackgroundSession::validateTask(const std::shared_ptr<VLBackgroundTask>& task) const
{
    return task && task->backgroundSessionIdentifier() == m_identifier && m_tasks.contains(task);
}

void VLBackgroundSession::restartSession()
{
    // Dropped tasks keep their old stamp, which cannot match the new identifier, so a late
    // removeTask for one of them returns early.
    m_tasks.clear();
    m_identifier = KDUUIDString();
}

QList<std::shared_ptr<VLBackgroundTask>> VLBackgroundSession::activeTasks() const
{
    return QList<std::shared_ptr<VLBackgroundTask>>(m_tasks.begin(), m_tasks.end());
}
