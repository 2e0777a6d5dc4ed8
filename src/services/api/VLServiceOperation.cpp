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
    // Cancelled first: a start that comes after the requests were cancelled sees it.
    VLOperation::cancel();
    cancelRequest();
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

std::shared_ptr<HostingAPIRequest>
VLServiceOperation::startRequest(const std::function<std::shared_ptr<HostingAPIRequest>()>& start)
{
    const std::lock_guard lock(m_requestMutex);
    if (isCancelled())
        return nullptr;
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

void VLServiceOperation::askNumberedPages(std::function<std::shared_ptr<HostingAPIRequest>(qint64 page)> ask)
{
    const std::lock_guard lock(m_requestMutex);
    m_numberedPages = NumberedPages();
    m_numberedPages.ask = std::move(ask);
    askNumberedPage(1);
}

void VLServiceOperation::askNumberedPage(qint64 page)
{
    m_numberedPages.highestAskedPage = page;
    if (auto request = startRequest([&] { return m_numberedPages.ask(page); }))
        m_numberedPages.asked[page] = std::move(request);
}

void VLServiceOperation::cancelPagesAhead()
{
    NumberedPages& pages = m_numberedPages;
    for (auto it = pages.asked.upper_bound(pages.awaitedPage); it != pages.asked.end();
         it = pages.asked.erase(it))
        it->second->cancel();
    pages.answered.erase(pages.answered.upper_bound(pages.awaitedPage), pages.answered.end());
}

void VLServiceOperation::numberedPageDidArrive(qint64 page, const HostingAPIPaging& paging,
                                               std::function<bool()> take)
{
    const std::lock_guard lock(m_requestMutex);
    NumberedPages& pages = m_numberedPages;
    if (pages.ended || page < pages.awaitedPage || !pages.asked.contains(page))
        return;
    pages.answered[page] = [take = std::move(take), paging, &pages] {
        pages.lastPage = std::max(pages.lastPage, paging.lastPageNumber);
        return take() ? paging.nextPageNumber : qint64(0);
    };
    for (auto it = pages.answered.find(pages.awaitedPage); it != pages.answered.end();
         it = pages.answered.find(pages.awaitedPage)) {
        const std::function<qint64()> taking = std::move(it->second);
        pages.answered.erase(it);
        pages.asked.erase(pages.awaitedPage);
        const qint64 next = taking();
        if (next <= 0) {
            pages.ended = true;
            cancelPagesAhead();
            return;
        }
        if (next != pages.awaitedPage + 1) {
            // Not the numbering asked ahead in: only the page named is asked, and none ahead of it.
            cancelPagesAhead();
            pages.lastPage = 0;
            pages.awaitedPage = next;
            askNumberedPage(next);
            return;
        }
        pages.awaitedPage = next;
    }
    if (pages.highestAskedPage < pages.awaitedPage)
        askNumberedPage(pages.awaitedPage);
    const qint64 lastAhead = std::min(pages.lastPage, pages.awaitedPage + PagesInFlight - 1);
    while (pages.highestAskedPage < lastAhead && !isCancelled())
        askNumberedPage(pages.highestAskedPage + 1);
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
    QList<std::shared_ptr<HostingAPIRequest>> requests;
    {
        const std::lock_guard lock(m_requestMutex);
        requests = m_requests;
    }
    for (const auto& request : requests)
        request->cancel();
}
