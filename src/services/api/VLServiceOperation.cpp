#include "VLServiceOperation.h"

#include "Assert.h"
#include "VLSecretRedactor.h"

#include <QCoreApplication>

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
                break;
        }
    }
    cancelRequest();
    requestDidTimeOut();
    return false;
}

void VLServiceOperation::setLoaded()
{
    std::lock_guard lock(m_loadMutex);
    m_loaded = true;
    m_lastAnswer = std::chrono::steady_clock::now();
    m_loadCondition.notify_all();
}

void VLServiceOperation::startRequest(const std::function<std::shared_ptr<HostingAPIRequest>()>& start)
{
    const std::lock_guard lock(m_requestMutex);
    m_request = start();
    appendProgressOutput(
        QCoreApplication::translate("VLServiceOperation", "Fetching %1")
            .arg(VLSecretRedactor::redactedString(m_request->URL().toString(QUrl::RemoveUserInfo))));
    // A next page means the last one answered: the wait's deadline moves on.
    const std::lock_guard loadLock(m_loadMutex);
    m_lastAnswer = std::chrono::steady_clock::now();
}

void VLServiceOperation::appendAnswerProgress(int statusCode, qsizetype count)
{
    appendProgressOutput(
        count < 0
            ? QCoreApplication::translate("VLServiceOperation", "Answered with status %1").arg(statusCode)
            : QCoreApplication::translate("VLServiceOperation", "Answered with status %1: %2 entries")
                  .arg(statusCode)
                  .arg(count));
}

void VLServiceOperation::requestDidTimeOut() {}

void VLServiceOperation::cancelRequest()
{
    std::shared_ptr<HostingAPIRequest> request;
    {
        const std::lock_guard lock(m_requestMutex);
        request = m_request;
    }
    if (request)
        request->cancel();
}
