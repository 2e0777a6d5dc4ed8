/*
 * Runs the waiting side of a service operation: requests are started through startRequest, answers
 * arrive on other threads, and the worker sleeps in waitUntilLoaded until setLoaded, a cancel or
 * the deadline ends the wait. Paged lists go through the page sequence, which calls back into
 * startRequest for each page. Two mutexes are involved, one for the requests and one for the
 * loaded state; where both are held, the request mutex is taken first.
 */
#include "VLServiceOperation.h"

#include "Assert.h"
#include "VLSecretRedactor.h"

#include <QCoreApplication>

VLServiceOperation::VLServiceOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : m_managedObjectContext(std::move(managedObjectContext))
    , m_lastAnswer(std::chrono::steady_clock::now())
    , m_pageSequence(
          [this](const std::function<std::shared_ptr<HostingAPIRequest>()>& start) {
              return startRequest(start);
          },
          MaximumPageCount)
{
    // Checks the member, since the parameter has already been moved from.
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
    // Cancelled first: a start that comes after the requests were cancelled sees it.
    VLOperation::cancel();
    // Done before the load mutex is taken, as startRequest locks the two in the other order. The
    // notify below holds that mutex so that a waiter which has just found the operation not
    // cancelled can't miss the wake-up.
    cancelRequest();
    std::lock_guard lock(m_loadMutex);
    m_loadCondition.notify_all();
}

// True also covers a cancelled operation, so a caller that needs the answer must tell the two
// apart.
bool VLServiceOperation::waitUntilLoaded()
{
    {
        std::unique_lock lock(m_loadMutex);
        // Counted from the start of the wait, not from construction, which may lie long before it.
        m_lastAnswer = std::chrono::steady_clock::now();
        for (;;) {
            if (m_loaded || isCancelled())
                return true;
            // Every answer (a page included) moves the deadline, so a long paging never times out.
            const auto deadline = m_lastAnswer + MaximumWaitWithoutAnswer;
            // A started page moves m_lastAnswer without waking the waiter. With a wait begun at 0
            // s and a page started at 30 s, the wait wakes at 45 s, finds the deadline is now 75 s
            // and sleeps again.
            if (m_loadCondition.wait_until(lock, deadline) == std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= m_lastAnswer + MaximumWaitWithoutAnswer)
                break;
        }
    }
    // The load mutex is released by now, which keeps the lock order and lets requestDidTimeOut
    // call isLoaded.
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

std::shared_ptr<HostingAPIRequest>
VLServiceOperation::startRequest(const std::function<std::shared_ptr<HostingAPIRequest>()>& start)
{
    const std::lock_guard lock(m_requestMutex);
    // Checked under the request mutex: a cancel either is seen here or finds the new request in
    // m_requests.
    if (isCancelled())
        return nullptr;
    // start must return a request, as its URL is read below.
    std::shared_ptr<HostingAPIRequest> request = start();
    m_requests.append(request);
    appendProgressOutput(
        QCoreApplication::translate("VLServiceOperation", "Fetching %1")
            .arg(VLSecretRedactor::redactedString(request->URL().toString(QUrl::RemoveUserInfo))));
    // A next page means the last one answered: the wait's deadline moves on.
    const std::lock_guard loadLock(m_loadMutex);
    m_lastAnswer = std::chrono::steady_clock::now();
    return request;
}

void VLServiceOperation::askNumberedPages(VLServicePageSequence::AskNumbered ask)
{
    m_pageSequence.askNumberedPages(std::move(ask));
}

HostingAPIClient::PagingHandler VLServiceOperation::numberedPageHead(qint64 place)
{
    // Held weakly, so a pending request doesn't keep the operation alive.
    const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
    return [weakSelf, place](const HostingAPIPaging& paging) {
        if (const auto self = std::static_pointer_cast<VLServiceOperation>(weakSelf.lock()))
            self->m_pageSequence.pageHeadDidArrive(place, paging);
    };
}

void VLServiceOperation::askLinkedPages(AskLinkedPage ask)
{
    // Capturing by reference is enough here, because the sequence calls this before askFirstPage
    // returns; the handler keeps its own copy of ask.
    m_pageSequence.askFirstPage(
        [&](qint64 place) { return ask(HostingAPIPaging(), place, linkedPageHandler(ask)); });
}

HostingAPIClient::PagingHandler VLServiceOperation::linkedPageHandler(const AskLinkedPage& ask)
{
    const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
    return [weakSelf, ask](const HostingAPIPaging& paging) {
        const auto self = std::static_pointer_cast<VLServiceOperation>(weakSelf.lock());
        if (!self)
            return;
        // Each page's request gets a fresh handler, which is how the chain goes on until a paging
        // names no next page.
        self->m_pageSequence.askNextPage(
            paging, [&](qint64 place) { return ask(paging, place, self->linkedPageHandler(ask)); });
    };
}

void VLServiceOperation::pageDidArrive(qint64 place, const HostingAPIPaging& paging,
                                       std::function<bool()> take)
{
    m_pageSequence.pageDidArrive(place, paging, std::move(take));
}

void VLServiceOperation::appendAnswerProgress(int statusCode, qsizetype count)
{
    // An empty list, with count 0, still reports its entries; only a negative count leaves them
    // out.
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
    QList<std::shared_ptr<HostingAPIRequest>> requests;
    {
        const std::lock_guard lock(m_requestMutex);
        // Copied so that the requests are cancelled without the mutex held.
        requests = m_requests;
    }
    for (const auto& request : requests)
        request->cancel();
}
