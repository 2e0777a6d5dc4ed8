/*
 * Asks the pages of a list ahead of need and hands their answers on strictly in the order of
 * asking. Each page waits in a queue under its place; an answer is stored there, and one thread at
 * a time takes answers from the front for as long as the front has one. After each take,
 * pageWasTaken decides whether to ask more or to end. The private methods expect the mutex to be
 * held already, and it is not recursive.
 */
#include "VLServicePageSequence.h"

#include <algorithm>

VLServicePageSequence::VLServicePageSequence(Start start, qint64 maximumPageCount)
    : m_start(std::move(start))
    , m_maximumPageCount(maximumPageCount)
{
}

void VLServicePageSequence::askNumberedPages(AskNumbered ask)
{
    const std::lock_guard lock(m_mutex);
    // Comes first because it clears m_askNumbered and the page counters set next.
    restart();
    m_askNumbered = std::move(ask);
    m_awaitedPage = 1;
    askNumberedPage(1);
}

void VLServicePageSequence::askFirstPage(Ask ask)
{
    const std::lock_guard lock(m_mutex);
    restart();
    append(0, ask);
}

void VLServicePageSequence::askNextPage(const HostingAPIPaging& paging, const Ask& ask)
{
    const std::lock_guard lock(m_mutex);
    if (paging.hasNextPage)
        append(0, ask);
}

void VLServicePageSequence::pageDidArrive(qint64 place, const HostingAPIPaging& paging,
                                          std::function<bool()> take)
{
    std::unique_lock lock(m_mutex);
    const auto asked = std::find_if(m_asked.begin(), m_asked.end(),
                                    [place](const AskedPage& page) { return page.place == place; });
    // A place no longer queued belongs to a cancelled or dropped page, and its late answer is
    // ignored.
    if (m_hasEnded || asked == m_asked.end())
        return;
    asked->take = std::move(take);
    asked->paging = paging;
    // The thread already taking finds this answer when it looks at the front again.
    if (m_isTaking)
        return;
    // Taken outside the lock, so that the pages after it are asked and answered meanwhile.
    m_isTaking = true;
    // With places 0, 1 and 2 asked and 1 answered first, nothing is taken; when 0 arrives, 0 and
    // then 1 are taken, and the loop stops at 2.
    while (!m_hasEnded && !m_asked.empty() && m_asked.front().take) {
        // Moved out before unlocking, since the queue may change during the take.
        const AskedPage taken = std::move(m_asked.front());
        m_asked.pop_front();
        ++m_takenCount;
        lock.unlock();
        const bool follows = taken.take();
        lock.lock();
        pageWasTaken(taken, follows);
    }
    // Cleared under the same lock as the loop's last check, so no answer falls between the two.
    m_isTaking = false;
}

void VLServicePageSequence::pageHeadDidArrive(qint64 place, const HostingAPIPaging& paging)
{
    const std::lock_guard lock(m_mutex);
    const auto asked = std::find_if(m_asked.cbegin(), m_asked.cend(),
                                    [place](const AskedPage& page) { return page.place == place; });
    // A numbering other than the one asked ahead in is followed once the page is taken.
    if (m_hasEnded || !m_askNumbered || asked == m_asked.cend() || paging.nextPageNumber != asked->page + 1)
        return;
    m_lastPage = std::max(m_lastPage, paging.lastPageNumber);
    askNumberedPagesAhead();
}

// m_nextPlace is left alone, so answers to the former list match no new page.
void VLServicePageSequence::restart()
{
    cancelAskedPages();
    m_takenCount = 0;
    m_hasEnded = false;
    m_askNumbered = nullptr;
    m_awaitedPage = 0;
    m_highestAskedPage = 0;
    m_lastPage = 0;
}

void VLServicePageSequence::append(qint64 page, const Ask& ask)
{
    // Counts taken and waiting pages together: with a maximum of 1000, 997 taken and 3 waiting, no
    // more are asked.
    if (m_hasEnded || m_takenCount + qint64(m_asked.size()) >= m_maximumPageCount)
        return;
    const qint64 place = m_nextPlace++;
    // A cancelled operation gives no request, and then nothing is queued.
    if (Request request = m_start([&] { return ask(place); }))
        m_asked.push_back({place, page, std::move(request), {}, {}});
}

void VLServicePageSequence::askNumberedPage(qint64 page)
{
    // Set even if append refuses the page, or the loop in askNumberedPagesAhead would not end.
    m_highestAskedPage = page;
    append(page, [&](qint64 place) { return m_askNumbered(page, place); });
}

void VLServicePageSequence::pageWasTaken(const AskedPage& taken, bool follows)
{
    if (!m_askNumbered) {
        // Its next page was asked when the answer told of it.
        if (!follows)
            end();
        return;
    }
    m_lastPage = std::max(m_lastPage, taken.paging.lastPageNumber);
    // Zero stands for no next page, whether the take declined to go on or the answer named none.
    const qint64 next = follows ? taken.paging.nextPageNumber : 0;
    if (next <= 0) {
        end();
        return;
    }
    if (next != taken.page + 1) {
        // Not the numbering asked ahead in: only the page named is asked, and none ahead of it.
        cancelAskedPages();
        m_lastPage = 0;
        m_awaitedPage = next;
        askNumberedPage(next);
        return;
    }
    m_awaitedPage = next;
    // The next page may already have been asked ahead.
    if (m_highestAskedPage < m_awaitedPage)
        askNumberedPage(m_awaitedPage);
    askNumberedPagesAhead();
}

void VLServicePageSequence::askNumberedPagesAhead()
{
    // With page 1 awaited and 10 the last, this is 3, so pages 2 and 3 are asked; once 1 is taken
    // it is 4. While no last page is known it is 0 and nothing is asked.
    const qint64 lastAhead = std::min(m_lastPage, m_awaitedPage + PagesInFlight - 1);
    while (m_highestAskedPage < lastAhead)
        askNumberedPage(m_highestAskedPage + 1);
}

void VLServicePageSequence::end()
{
    m_hasEnded = true;
    cancelAskedPages();
}

void VLServicePageSequence::cancelAskedPages()
{
    for (const AskedPage& page : m_asked)
        page.request->cancel();
    m_asked.clear();
}
