#include "VLServiceOperation.h"

#include "Assert.h"

VLServiceOperation::VLServiceOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : m_managedObjectContext(std::move(managedObjectContext))
    , m_lastAnswer(std::chrono::steady_clock::now())
{
    VL_PARAMETER_ASSERT(m_managedObjectContext != nullptr, "managedObjectContext");
}

QString VLServiceOperation::title() const
{
    return className(*this);
}

QString VLServiceOperation::type() const
{
    return className(*this);
}

bool VLServiceOperation::isLoaded() const
{
    std::lock_guard lock(m_loadMutex);
    return m_loaded;
}

void VLServiceOperation::cancel()
{
    cancelRequest();
    VLOperation::cancel();
    std::lock_guard lock(m_loadMutex);
    m_loadCondition.notify_all();
}

bool VLServiceOperation::waitUntilLoaded()
{
    std::unique_lock lock(m_loadMutex);
    m_lastAnswer = std::chrono::steady_clock::now();
    for (;;) {
        if (m_loaded || isCancelled())
            return true;
        // Every answer (a page included) moves the deadline, so a long paging never times out.
        const auto deadline = m_lastAnswer + MaximumWaitWithoutAnswer;
        if (m_loadCondition.wait_until(lock, deadline) == std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= m_lastAnswer + MaximumWaitWithoutAnswer)
            return false;
    }
}

void VLServiceOperation::setLoaded()
{
    std::lock_guard lock(m_loadMutex);
    m_loaded = true;
    m_lastAnswer = std::chrono::steady_clock::now();
    m_loadCondition.notify_all();
}

void VLServiceOperation::resetLoaded()
{
    std::lock_guard lock(m_loadMutex);
    m_loaded = false;
    m_lastAnswer = std::chrono::steady_clock::now();
}

void VLServiceOperation::cancelRequest() {}
