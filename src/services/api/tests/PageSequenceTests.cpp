#include "VLServicePageSequence.h"

#include <gtest/gtest.h>

#include <QList>
#include <map>

namespace {

// A numbered list's pages asked through the sequence, each request kept by its page number.
struct AskedPages {
    std::map<qint64, VLServicePageSequence::Request> requests;
    std::map<qint64, qint64> placeOfPage;

    QList<qint64> pages() const
    {
        QList<qint64> asked;
        for (const auto& [page, request] : requests)
            asked.append(page);
        return asked;
    }
    QList<qint64> cancelled() const
    {
        QList<qint64> pages;
        for (const auto& [page, request] : requests)
            if (request->isCancelled())
                pages.append(page);
        return pages;
    }
};

// The paging an answer's headers give: the next page (0 for none) and the last.
HostingAPIPaging pagingOf(qint64 nextPage, qint64 lastPage)
{
    HostingAPIPaging paging;
    paging.hasNextPage = nextPage > 0;
    paging.nextPageNumber = nextPage;
    paging.lastPageNumber = lastPage;
    return paging;
}

} // namespace

// The headers of the page awaited ask the pages ahead before its body is read, as its taking would,
// at most PagesInFlight at once; headers that name another numbering ask nothing; a body that then
// fails cancels what its headers asked.
TEST(PageSequence, aNumberedPagesHeadersAskThePagesAheadBeforeItsBodyIsTaken)
{
    const struct {
        const char* name;
        HostingAPIPaging head;
        bool bodyIsTaken;
        QList<qint64> askedOnHead;
        QList<qint64> asked;
        QList<qint64> cancelled;
    } cases[] = {
        {"ten pages", pagingOf(2, 10), true, {1, 2, 3}, {1, 2, 3, 4}, {}},
        {"two pages", pagingOf(2, 2), true, {1, 2}, {1, 2}, {}},
        {"one page", pagingOf(0, 1), true, {1}, {1}, {}},
        {"another numbering", pagingOf(5, 10), true, {1}, {1, 5}, {}},
        {"unreadable body", pagingOf(2, 10), false, {1, 2, 3}, {1, 2, 3}, {2, 3}},
    };
    for (const auto& [name, head, bodyIsTaken, askedOnHead, asked, cancelled] : cases) {
        SCOPED_TRACE(name);
        AskedPages pages;
        VLServicePageSequence sequence([](const auto& start) { return start(); }, 100);
        sequence.askNumberedPages([&](qint64 page, qint64 place) {
            auto request = std::make_shared<HostingAPIRequest>(QByteArray("http://127.0.0.1/projects"));
            pages.requests[page] = request;
            pages.placeOfPage[page] = place;
            return request;
        });
        ASSERT_EQ(pages.pages(), QList<qint64>{1});

        sequence.pageHeadDidArrive(pages.placeOfPage[1], head);
        EXPECT_EQ(pages.pages(), askedOnHead) << "asked from the headers alone";
        bool taken = false;
        sequence.pageDidArrive(pages.placeOfPage[1], head, [&] {
            taken = true;
            return bodyIsTaken;
        });
        EXPECT_TRUE(taken);
        EXPECT_EQ(pages.pages(), asked);
        EXPECT_EQ(pages.cancelled(), cancelled);
    }
}
