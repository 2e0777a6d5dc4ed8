/*
 * Checks that users read from a page's text equal those read from its parsed document, and that
 * the client takes both the users and the paging from an answer. The first test compares the two
 * readings over well-formed, odd and broken pages. The second serves pages from a loopback server
 * and waits for each completion. Both compare users through one textual form.
 */
#include "LoopbackHTTPServer.h"
#include "StashAPIClient.h"
#include "StashAPIUser.h"

#include <QJsonDocument>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// Gives "none" for no list but an empty string for an empty one, so the two can't be mistaken for
// each other.
QString described(const std::optional<QList<StashAPIUser>>& users)
{
    if (!users)
        return QStringLiteral("none");
    QStringList lines;
    // A null link is written as "(null)", which keeps it apart from an empty one. The texts go
    // into a single arg call, so a "%3" inside a name would not be taken for a place to fill.
    for (const StashAPIUser& user : *users)
        lines.append(QStringLiteral("%1 %2 slug=%3 display=%4 email=%5 link=%6")
                         .arg(user.userID)
                         .arg(user.username, user.slug, user.displayName, user.email,
                              user.htmlURL.isNull() ? QStringLiteral("(null)") : user.htmlURL));
    return lines.join(QLatin1Char('\n'));
}

// The reading to measure against: Qt parses the whole page, then fromJSON decodes its entries.
std::optional<QList<StashAPIUser>> usersOfDocument(const QByteArray& page)
{
    return HostingAPIClient::itemsOfArray<StashAPIUser>(
        QJsonDocument::fromJson(page).object().value(QLatin1String("values")), StashAPIUser::fromJSON);
}

} // namespace

// A page's users read from its text are those its document gives: the fields read, those of the
// wrong kind read as missing, a name given twice counted the last time, entries that are no user
// left out, and no list from a text that is no JSON object with a "values" array.
TEST(StashAPIUser, readsThePageOfUsersFromItsTextAsFromItsDocument)
{
    // Among the cases, 8.0 is a whole number and reads as ID 8, while a slug of 5 is the wrong
    // kind and reads as missing. Of the IDs 2 and 3 in one object, 3 counts. A "links" that is an
    // array clears the link read before it, and a first "self" element of 7 gives no link although
    // the second has one.
    const QList<QByteArray> pages = {
        R"({"size": 2, "limit": 25, "isLastPage": true, "start": 0, "values": [)"
        R"({"name": "ada", "emailAddress": "ada@example.test", "id": 7, "displayName": "Ada Lovelace",)"
        R"( "active": true, "slug": "ada", "type": "NORMAL",)"
        R"( "links": {"self": [{"href": "https://bitbucket.example.test/users/ada"}]}},)"
        R"( {"name": "bob", "id": 8.0, "displayName": null, "slug": 5, "links": {"self": []}}]})",
        R"({"values": [{"id": 2, "id": 3, "name": "\u0061da", "name": "again", "displayName": "Ünïcode ☃",)"
        R"( "links": {"self": [{"href": "first"}, {"href": "second"}], "self": [{"href": "last", "href": "really"}]}}]})",
        R"({"values": [{"id": 4, "name": "linkless", "links": {"self": "nowhere"}},)"
        R"( {"id": 5, "name": "twice", "links": {"self": [{"href": "kept"}]}, "links": []},)"
        R"( {"id": 6, "name": "not first", "links": {"self": [7, {"href": "second"}]}}]})",
        R"({"values": [{"id": "4", "name": "nobody"}, {"id": 5, "name": ""}, {"name": "idless"}, 7, null, []]})",
        R"({"values": [{"id": 1, "name": "early"}], "values": [{"id": 2, "name": "late"}]})",
        R"({"values": [{"id": 1, "name": "early"}], "values": {}})",
        R"({"values": []})",
        R"({"size": 0})",
        R"({"values": [{"id": 9, "name": "half")",
        R"({"values": []} [])",
        R"([{"id": 7, "name": "ada"}])",
        "",
    };
    for (const QByteArray& page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(described(StashAPIUser::usersOfPage(page)).toStdString(),
                  described(usersOfDocument(page)).toStdString());
    }
    // Comparing the two readings would not notice a mistake they share, so the first page is also
    // held against fixed text.
    EXPECT_EQ(described(StashAPIUser::usersOfPage(pages[0])).toStdString(),
              "7 ada slug=ada display=Ada Lovelace email=ada@example.test "
              "link=https://bitbucket.example.test/users/ada\n"
              "8 bob slug= display= email= link=(null)");
}

// The client reads a server's user list from its text, and where its next page starts from the
// same text, as the page's document tells it.
TEST(StashAPIUser, theClientReadsAUserListAndItsPagingFromTheAnswersText)
{
    struct Row {
        QByteArray page;
        bool hasNextPage;
        qint64 nextPageOffset;
    };
    // A next page needs both an "isLastPage" that doesn't read as true and a start: without
    // "nextPageStart" there is none and the offset is 0. The string "no" counts as false, but a
    // missing "isLastPage" means no next page, though the offset 25 is still reported. The paging
    // fields stand before the users in some rows and after them in another, as the order must not
    // matter.
    const QList<Row> rows = {
        {R"({"isLastPage": false, "nextPageStart": 25, "values": [{"id": 7, "name": "ada"}]})", true, 25},
        {R"({"values": [{"id": 7, "name": "ada"}], "nextPageStart": 25, "isLastPage": true})", false, 25},
        {R"({"isLastPage": false, "values": [{"id": 7, "name": "ada"}]})", false, 0},
        {R"({"isLastPage": "no", "nextPageStart": 50, "values": [{"id": 7, "name": "ada"}]})", true, 50},
        {R"({"nextPageStart": 25, "values": [{"id": 7, "name": "ada"}]})", false, 25},
    };
    // The handler answers whatever is requested with the page held here, so it must be set before
    // each fetch starts.
    QByteArray page;
    LoopbackHTTPServer server([&](const LoopbackHTTPServer::Request&) {
        return LoopbackHTTPServer::Reply{200, page};
    });
    StashAPICredentials credentials;
    credentials.serverURL = server.url();
    credentials.username = QStringLiteral("ada");
    credentials.password = QStringLiteral("secret");
    const StashAPIClient client(credentials);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page.toStdString());
        page = row.page;
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<HostingAPIResponse<QList<StashAPIUser>>> answer;
        client.fetchUsers(QStringLiteral("ada"), {},
                          [&](const HostingAPIResponse<QList<StashAPIUser>>* response) {
                              const std::lock_guard lock(mutex);
                              // The response is copied, since the checks run after the callback
                              // has returned. A null response leaves the optional empty, and the
                              // wait below then runs out and fails the test.
                              answer = response ? std::optional(*response) : std::nullopt;
                              // Still under the lock, so the waiting thread can't leave the loop
                              // body and destroy these locals during the call.
                              answered.notify_all();
                          });
        std::unique_lock lock(mutex);
        ASSERT_TRUE(answered.wait_for(lock, std::chrono::seconds(30), [&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->error);
        // The same user is expected for each row, as the paging fields must not affect the list.
        EXPECT_EQ(described(answer->result).toStdString(), "7 ada slug= display= email= link=(null)");
        EXPECT_EQ(answer->paging.hasNextPage, row.hasNextPage);
        EXPECT_EQ(answer->paging.nextPageOffset, row.nextPageOffset);
    }
}
