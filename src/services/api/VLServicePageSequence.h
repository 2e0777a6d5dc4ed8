#pragma once

#include "HostingAPIPaging.h"
#include "HostingAPIRequest.h"

#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// The pages of one paged fetch, asked before the answers before them are read: each request takes
// its place in the order of asking as it is made, and the answers are taken in that order, whatever
// order they come in, one at a time and none after the one that ended the fetch (its last page or a
// failure); the requests of the pages the fetch then does not reach are cancelled. A list numbered
// from 1 whose answers name its last page asks the pages after the awaited one ahead; any other
// list asks its next page as soon as an answer tells of it. A cancelled request answers none and
// its page is never taken: the cancel that caused it ends the operation's wait. Any thread.
class VLServicePageSequence {
public:
    using Request = std::shared_ptr<HostingAPIRequest>;
    // How a request starts: the operation's startRequest, which starts none once it is cancelled.
    using Start = std::function<Request(const std::function<Request()>& start)>;
    // Make the request of a page with a completion that hands its place back to pageDidArrive.
    using AskNumbered = std::function<Request(qint64 page, qint64 place)>;
    using Ask = std::function<Request(qint64 place)>;

    VLServicePageSequence(Start start, qint64 maximumPageCount);

    // Asks page 1 of a numbered list; once an answer names the last page, the pages after the one
    // awaited are asked too, at most PagesInFlight at once: the answers are waited for longer than
    // they take to read, and a server may make several at a time. A next page other than the one
    // that follows is asked alone, and the pages asked ahead of it are cancelled.
    void askNumberedPages(AskNumbered ask);
    // Asks the first page of a list whose next page is known only from each answer.
    void askFirstPage(Ask ask);
    // Asks the page an answer's paging tells of (from its paging handler), unless the fetch ended
    // or maximumPageCount pages were asked.
    void askNextPage(const HostingAPIPaging& paging, const Ask& ask);
    // The answer of the request at that place, with its paging: take, the operation's handling of
    // it, runs once every page before it was taken, and answers true to follow the list on.
    void pageDidArrive(qint64 place, const HostingAPIPaging& paging, std::function<bool()> take);
    // A numbered page's headers, before its body is read (its request's paging handler): once they
    // name the last page, the pages ahead are asked without waiting for the body to be read and
    // taken. A body that then fails ends the fetch as any failed page does.
    void pageHeadDidArrive(qint64 place, const HostingAPIPaging& paging);

    static constexpr qint64 PagesInFlight = 3;

private:
    struct AskedPage {
        qint64 place = 0;
        // The number of a numbered list's page; 0 for a list without numbers.
        qint64 page = 0;
        Request request;
        std::function<bool()> take;
        HostingAPIPaging paging;
    };
    void restart();
    // Asks a page unless the fetch ended or maximumPageCount pages were asked.
    void append(qint64 page, const Ask& ask);
    void askNumberedPage(qint64 page);
    // The pages after the awaited one, up to the last page named, at most PagesInFlight at once.
    void askNumberedPagesAhead();
    // After a page was taken: asks what follows it, or ends the fetch.
    void pageWasTaken(const AskedPage& taken, bool follows);
    void end();
    void cancelAskedPages();

    const Start m_start;
    const qint64 m_maximumPageCount;
    std::mutex m_mutex;
    // The pages asked and not taken yet, in the order of asking.
    std::deque<AskedPage> m_asked;
    // Never reused, so that the late answer of a request cancelled or left behind is told apart.
    qint64 m_nextPlace = 0;
    qint64 m_takenCount = 0;
    // While a page is taken, outside the lock: the pages answered meanwhile are taken after it by
    // the same thread.
    bool m_isTaking = false;
    bool m_hasEnded = false;
    // For a numbered list.
    AskNumbered m_askNumbered;
    qint64 m_awaitedPage = 0;
    qint64 m_highestAskedPage = 0;
    // As the answers name it; 0 while none did.
    qint64 m_lastPage = 0;
};
