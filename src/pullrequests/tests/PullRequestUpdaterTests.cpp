/*
 * Feeds hand-built GitLab and GitHub answers through the API readers and adapters into the
 * pull-request updaters, then checks the records left in a real store. Each test starts from a
 * saved repository whose IDs match those in the JSON helpers, so a lookup by ID lands on the
 * fixture's own account and repository. The updaters change the main context and count their work
 * in a changeset; the save is a separate step that the tests make. Comments take a second path,
 * from a small literal tree to info objects and on to nested records. Several tests repeat an
 * answer, because the same input has to leave nothing changed.
 */
#include "ErrorDescription.h"
#include "GitHubAPIPullRequest.h"
#include "GitLabAPIMergeRequest.h"
#include "ModelFixture.h"
#include "VLGitHubAPIPullRequestAdapter.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLGitLabAPIUserAdapter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentsUpdater.h"
#include "VLServicePullRequestLookup.h"
#include "VLServicePullRequestUpdater.h"
#include "VLServicePullRequestsUpdater.h"
#include "VLServiceRepository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <vector>

namespace {

using Type = VLServiceType;
using Adapters = VLServicePullRequestsUpdater::Adapters;

// Carries the name under both keys, "username" for GitLab's reader and "login" for GitHub's, so
// one helper serves both kinds of answer.
QJsonObject user(qint64 id, const char* login)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("username"), QString::fromLatin1(login)},
            {QStringLiteral("login"), QString::fromLatin1(login)}};
}

// A merge request as GitLab's merge-request API answers it
// (https://docs.gitlab.com/ee/api/merge_requests.html).
std::shared_ptr<const VLServicePullRequestAdapter> mergeRequest(qint64 id, const QString& title,
                                                                const QString& sha = QStringLiteral("aaaa"),
                                                                const QJsonObject& extra = {})
{
    // The same number serves as "id" and "iid", so a test can look up record "1" without caring
    // which of the two becomes the identifier.
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("iid"), id},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("state"), QStringLiteral("opened")},
                       {QStringLiteral("author"), user(3, "ada")},
                       {QStringLiteral("created_at"), QStringLiteral("2024-01-01T00:00:00.000Z")},
                       {QStringLiteral("source_branch"), QStringLiteral("topic")},
                       {QStringLiteral("target_branch"), QStringLiteral("main")},
                       {QStringLiteral("sha"), sha}};
    // Runs after the defaults because insert() replaces the value of a key that is already there.
    // That is how a test turns "author" into null or "created_at" into a number.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    GitLabAPIUserReader users;
    // The reader's result is dereferenced at once, so extra may only hold values with which
    // fromJSON still yields a merge request.
    return std::make_shared<VLGitLabAPIPullRequestAdapter>(*GitLabAPIMergeRequest::fromJSON(object, users));
}

// A pull request as GitHub's pulls API answers it (https://docs.github.com/en/rest/pulls/pulls).
std::shared_ptr<const VLServicePullRequestAdapter> gitHubPullRequest(qint64 id, const QString& sha,
                                                                     const QJsonObject& extra = {})
{
    // ID 100 and owner ID 3 are those the fixture gives its stored repository and account. The
    // test that finds the head branch's repository by ID depends on the match.
    const QJsonObject repository{{QStringLiteral("id"), 100},
                                 {QStringLiteral("name"), QStringLiteral("tool")},
                                 {QStringLiteral("owner"), user(3, "ada")}};
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("number"), id},
                       {QStringLiteral("state"), QStringLiteral("open")},
                       {QStringLiteral("user"), user(3, "ada")},
                       {QStringLiteral("created_at"), QStringLiteral("2024-01-01T00:00:00Z")},
                       {QStringLiteral("head"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("topic")},
                                                            {QStringLiteral("sha"), sha},
                                                            {QStringLiteral("repo"), repository}}},
                       {QStringLiteral("base"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("main")},
                                                            {QStringLiteral("sha"), QStringLiteral("ffff")},
                                                            {QStringLiteral("repo"), repository}}}};
    // Replaces whole top-level values and merges nothing: an extra "head" would have to bring its
    // own "ref", "sha" and "repo".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    GitHubAPIAccountReader users;
    return std::make_shared<VLGitHubAPIPullRequestAdapter>(*GitHubAPIPullRequest::fromJSON(object, users));
}

// The updaters over a real store: a repository "tool" of the user ada on a service of the type.
class PullRequestUpdaters : public ModelFixture {
protected:
    // Makes the service, its account ada and the repository, and saves them, so that later change
    // checks see only what an updater did. A test may call it for two types and then has two
    // services in one store.
    std::shared_ptr<VLServiceRepository> repository(Type type)
    {
        ErrorPtr error;
        auto service = VLService::isPublicServiceType(type)
                           ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                           : VLService::fetchOrCreatePrivateServiceWithType(
                                 type, QUrl(QStringLiteral("https://example.test/")), mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        // Has to equal the ID in user(3, "ada"), so that ada in an answer resolves to this account
        // and not to a new one.
        ada->setAccountID(QStringLiteral("3"));
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        tool->setRepositoryID(QStringLiteral("100"));
        save();
        return tool;
    }
    // Runs one complete list through an updater and saves the outcome. Since it saves, a caller
    // who wants to see pending changes in the context has to run an updater directly.
    VLUpdateChangeset sync(const std::shared_ptr<VLServiceRepository>& repository, const Adapters& fetched)
    {
        VLServicePullRequestsUpdater updater(repository, fetched);
        ErrorPtr error;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
        // only in a function returning void. save() is void and can use ASSERT, which then ends
        // save() alone and not the test that called it.
        EXPECT_TRUE(updater.update(&error)) << describe(error);
        save();
        return updater.changeset();
    }
    void save()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
    }
};

// A comment of a conversation as a service gives it, with its replies.
struct Note {
    // Notes are written as positional braces, so the member order matters: a note that sets
    // updatedAt must first give its replies, if only as {}. The pointers refer to string literals
    // and own nothing.
    const char* identifier;
    const char* body;
    const char* author;
    std::vector<Note> replies;
    const char* updatedAt = "2024-05-01T08:00:00Z";
    const char* webURL = "";
};

// The conversation's tree as the converters make it: one adapter per author.
VLServicePullRequestCommentInfo::Infos commentInfos(const std::vector<Note>& notes)
{
    // Shared by all levels of the recursion, so a reply by ada at depth two gets the same adapter
    // object as her comment at the top.
    QHash<QString, std::shared_ptr<const VLServiceAccountAdapter>> authors;
    // A std::function because the lambda calls itself by name. It captures by reference, which
    // holds only while commentInfos() runs, so it must not be kept beyond that.
    const std::function<VLServicePullRequestCommentInfo::Infos(const std::vector<Note>&)> convert =
        [&](const std::vector<Note>& level) {
            VLServicePullRequestCommentInfo::Infos infos;
            for (const Note& note : level) {
                auto info = std::make_shared<VLServicePullRequestCommentInfo>();
                info->identifier = QString::fromLatin1(note.identifier);
                info->body = QString::fromUtf8(note.body);
                // The creation time is the same for all notes; only updatedAt differs, and it is
                // what the tests use to make one version newer than another.
                info->createdAt = QDateTime::fromString(QStringLiteral("2024-05-01T07:00:00Z"), Qt::ISODate);
                info->updatedAt = QDateTime::fromString(QString::fromLatin1(note.updatedAt), Qt::ISODate);
                info->webURLText = QString::fromLatin1(note.webURL);
                const QString name = QString::fromLatin1(note.author);
                // operator[] inserts an empty pointer for a new name, and the reference lets the
                // next lines fill it in place.
                auto& author = authors[name];
                // IDs are 3 for ada and 4 for any other name, so a tree can hold ada and one more
                // author. A third name would share ID 4 with the second.
                if (!author)
                    author = std::make_shared<VLGitLabAPIUserAdapter>(
                        GitLabAPIUser{name == QLatin1String("ada") ? 3 : 4, name, name, {}, {}, {}});
                // Copied before the replies are converted: the recursion may insert further
                // authors into the hash, after which the reference may no longer be valid.
                info->user = author;
                info->setChildComments(convert(note.replies));
                infos.append(std::move(info));
            }
            return infos;
        };
    return convert(notes);
}

// "id body author" of every comment, replies indented beneath their parents, by identifier.
QStringList conversation(const QList<std::shared_ptr<VLServicePullRequestComment>>& comments, int depth = 0)
{
    // Sorts a copy, since the order of the stored list is not what is tested. Identifiers compare
    // as text, which equals numeric order only while they have the same number of digits: "9"
    // would come after "10".
    auto sorted = comments;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a->identifier() < b->identifier(); });
    QStringList lines;
    for (const auto& comment : std::as_const(sorted)) {
        // Depth 1 indents by two spaces and depth 2 by four. A comment without text leaves two
        // spaces between identifier and author, as in "17  ada".
        lines.append(QString(depth * 2, QLatin1Char(' ')) + comment->identifier() + QLatin1Char(' ') +
                     comment->body() + QLatin1Char(' ') +
                     (comment->user() ? comment->user()->username() : QString()));
        lines += conversation(comment->allChildComments(), depth + 1);
    }
    return lines;
}

} // namespace

// A conversation's records follow the service's tree: a new author is made once however often
// they wrote, a thread whose every text was deleted is not stored (one with a reply left is, its
// first comment without text), the same answer again changes nothing, a reply moves with its parent, a
// comment gone from the answer goes, and one changed here later than on the service stays as stored with its
// replies.
TEST_F(PullRequestUpdaters, aConversationFollowsTheServicesTree)
{
    const auto tool = repository(Type::GitLab);
    const auto pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
        QStringLiteral("1"), tool->account(), 1, QDateTime::currentDateTimeUtc(), tool, mainContext());
    save();
    // Shadows the fixture's sync(), which takes pull requests, and returns the changeset's summary
    // together with whether the context had anything to save.
    const auto sync = [&](const std::vector<Note>& notes) {
        VLServicePullRequestCommentsUpdater updater(pullRequest, commentInfos(notes));
        updater.update();
        // Has to be read before save(), which writes the pending changes and would make the answer
        // false in every case.
        const bool changed = mainContext().hasChanges();
        save();
        return std::pair(updater.changeset().shortSummaryString().toStdString(), changed);
    };
    const std::vector<Note> first{
        {"10", "Why?", "ada", {{"11", "Because.", "bob", {{"12", "Fine.", "ada", {}}}}}},
        {"13",
         "Thanks",
         "bob",
         {},
         "2024-05-01T08:00:00Z",
         " https://example.test/ada/tool/pull/1#note-13\n"},
        {"14", "", "ada", {{"15", "", "bob", {}}}},
        {"17", "", "ada", {{"18", "Still asked", "bob", {}}}}};
    // The six are 10, 11, 12, 13, 17 and 18. 14 and its only reply 15 are left out, while 17 is
    // kept to hold its reply 18.
    EXPECT_EQ(sync(first), std::pair(std::string("0 updated, 6 added, 0 deleted"), true));
    const QStringList stored{"10 Why? ada",   "  11 Because. bob", "    12 Fine. ada",
                             "13 Thanks bob", "17  ada",           "  18 Still asked bob"};
    EXPECT_EQ(conversation(pullRequest->allMainComments()), stored);
    // One account is ada, made by the fixture; the other is bob, who wrote three of the stored
    // comments.
    EXPECT_EQ(tool->service()->allAccounts().size(), 2) << "bob made once";
    // The blank in front and the line break at the end of the given address are gone from the
    // stored one.
    EXPECT_EQ(pullRequest->pullRequestCommentForID(QStringLiteral("13"))->webURLString(),
              QStringLiteral("https://example.test/ada/tool/pull/1#note-13"));

    EXPECT_EQ(sync(first), std::pair(std::string("0 updated, 0 added, 0 deleted"), false));

    // 11 has a new text and a later date, and 12 moves unchanged from 11 to the new comment 16:
    // two updated, one added. 13, 17 and 18 are no longer named, which makes three deleted.
    const std::vector<Note> moved{
        {"10", "Why?", "ada", {{"11", "Because!", "bob", {}, "2024-05-02T08:00:00Z"}}},
        {"16", "Later", "bob", {{"12", "Fine.", "ada", {}}}}};
    EXPECT_EQ(sync(moved).first, "2 updated, 1 added, 3 deleted");
    EXPECT_EQ(conversation(pullRequest->allMainComments()),
              (QStringList{"10 Why? ada", "  11 Because! bob", "16 Later bob", "  12 Fine. ada"}));

    const auto why = pullRequest->pullRequestCommentForID(QStringLiteral("10"));
    why->setBody(QStringLiteral("Why, asked here"));
    // 2030 is later than any date in the answers, so the stored version of 10 counts as the newer
    // one. The save that follows keeps this edit out of the change check in the next sync.
    why->setUpdatedAt(QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
    save();
    // The service's 11 is dated 3 May, newer than the stored 2 May, and is still not taken,
    // because its parent 10 is the one kept as stored.
    const std::vector<Note> older{
        {"10", "Why? (service)", "ada", {{"11", "Because (service)", "bob", {}, "2024-05-03T08:00:00Z"}}},
        {"16", "Later", "bob", {{"12", "Fine.", "ada", {}}}}};
    EXPECT_EQ(sync(older), std::pair(std::string("0 updated, 0 added, 0 deleted"), false));
    EXPECT_EQ(conversation(pullRequest->allMainComments()),
              (QStringList{"10 Why, asked here ada", "  11 Because! bob", "16 Later bob", "  12 Fine. ada"}));
}

// One identifier twice makes one record; an item without author or creation date is not taken
// and its stored record stays; an empty list deletes everything.
TEST_F(PullRequestUpdaters, duplicatesUnstorableItemsAndTheEmptyList)
{
    const auto tool = repository(Type::GitLab);
    VLUpdateChangeset changes =
        sync(tool, {mergeRequest(1, QStringLiteral("first")), mergeRequest(1, QStringLiteral("again")),
                    mergeRequest(2, QStringLiteral("two"))});
    // Three items but two records: the second item with identifier 1 writes onto the record the
    // first one made, so it counts neither as added again nor as updated.
    EXPECT_EQ(changes.shortSummaryString(), QStringLiteral("0 updated, 2 added, 0 deleted"));
    ASSERT_EQ(tool->allPullRequests().size(), 2);
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("1"))->title(), QStringLiteral("again"));

    // An empty QJsonValue is null and replaces the author; the number 5 is no date text. All three
    // items still parse, so it is the updater that turns them down.
    changes = sync(tool, {mergeRequest(1, QStringLiteral("no author"), QStringLiteral("aaaa"),
                                       {{QStringLiteral("author"), QJsonValue()}}),
                          mergeRequest(2, QStringLiteral("no date"), QStringLiteral("aaaa"),
                                       {{QStringLiteral("created_at"), 5}}),
                          mergeRequest(3, QStringLiteral("new without author"), QStringLiteral("aaaa"),
                                       {{QStringLiteral("author"), QJsonValue()}})});
    // Items 1 and 2 are named in the answer, which is enough to save their records from deletion,
    // although their new titles are not taken over.
    EXPECT_FALSE(changes.hasUpdates());
    EXPECT_EQ(tool->allPullRequests().size(), 2) << "kept as stored, the third not made";
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("1"))->title(), QStringLiteral("again"));

    // The braces are an empty list and not a missing one: it says that the service has no pull
    // requests, so both records go.
    changes = sync(tool, {});
    EXPECT_EQ(changes.shortSummaryString(), QStringLiteral("0 updated, 0 added, 2 deleted"));
    EXPECT_TRUE(tool->allPullRequests().isEmpty());
}

// Merged page by page, a list gives what it gives whole: a pull request named on two pages is one
// record with the later page's values, one named on an earlier page only is not deleted at the
// end, and one no page names is.
TEST_F(PullRequestUpdaters, aListMergedPageByPageKeepsTheServicesOrder)
{
    const auto tool = repository(Type::GitLab);
    sync(tool, {mergeRequest(1, QStringLiteral("one")), mergeRequest(2, QStringLiteral("two")),
                mergeRequest(3, QStringLiteral("three"))});

    // Built without a list, the updater is driven in steps: begin() once, one merge for each page,
    // then finish(). update() does the same for a list that is already whole.
    VLServicePullRequestsUpdater updater(tool);
    ErrorPtr error;
    ASSERT_TRUE(updater.begin(&error)) << describe(error);
    updater.mergeFetchedPullRequests(
        {mergeRequest(1, QStringLiteral("one")), mergeRequest(4, QStringLiteral("moved"))});
    // Number 4 sits on both pages, as happens when an entry shifts between two requests. Its
    // second title overwrites the first and is not counted as an update, since the record was
    // added in this same run.
    updater.mergeFetchedPullRequests(
        {mergeRequest(4, QStringLiteral("moved on")), mergeRequest(2, QStringLiteral("two"))});
    // Deletion has to wait for this call. After the first page number 2 had not been named yet,
    // and deleting then would have lost a record that the second page brings. Of 1, 2 and 3 only 3
    // stays unnamed; with 4 added, three records remain.
    updater.finish();
    save();
    EXPECT_EQ(updater.changeset().shortSummaryString(), QStringLiteral("0 updated, 1 added, 1 deleted"));
    ASSERT_EQ(tool->allPullRequests().size(), 3);
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("4"))->title(), QStringLiteral("moved on"));
    EXPECT_TRUE(tool->pullRequestForIdentifier(QStringLiteral("1")));
    EXPECT_FALSE(tool->pullRequestForIdentifier(QStringLiteral("3")));
}

// A pull request of the same identifier in another repository is another record; an unchanged
// list lists nothing as updated, though it was loaded again.
TEST_F(PullRequestUpdaters, recordsAreMatchedWithinTheirRepositoryAndAnUnchangedListChangesNothing)
{
    const auto tool = repository(Type::GitLab);
    // Belongs to the same account and service as "tool", so only the repository can tell the two
    // pull requests numbered 1 apart.
    auto other = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("other"), tool->account());
    save();
    sync(other, {mergeRequest(1, QStringLiteral("elsewhere"))});
    const VLUpdateChangeset first = sync(tool, {mergeRequest(1, QStringLiteral("here"))});
    EXPECT_EQ(first.insertedObjectsCount(), 1u);
    EXPECT_EQ(other->pullRequestForIdentifier(QStringLiteral("1"))->title(), QStringLiteral("elsewhere"));
    // Kept as a value to compare with after the next sync, which has to leave a stamp this fresh
    // alone.
    const QDateTime loaded = tool->pullRequestForIdentifier(QStringLiteral("1"))->lastLoadedDate();
    EXPECT_TRUE(loaded.isValid());

    const VLUpdateChangeset again = sync(tool, {mergeRequest(1, QStringLiteral("here"))});
    EXPECT_FALSE(again.hasUpdates());
    EXPECT_FALSE(mainContext().hasChanges());
    EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("1"))->lastLoadedDate(), loaded)
        << "stamped again only when an hour old";

    const auto record = tool->pullRequestForIdentifier(QStringLiteral("1"));
    // Two hours back is past the one-hour limit, so the next sync has to renew the stamp even
    // though the list itself is unchanged.
    record->setLastLoadedDate(loaded.addSecs(-2 * 3600));
    save();
    EXPECT_FALSE(sync(tool, {mergeRequest(1, QStringLiteral("here"))}).hasUpdates())
        << "the stamp alone is no update";
    EXPECT_GT(record->lastLoadedDate(), loaded.addSecs(-2 * 3600));
}

// A page's address is stored encoded and only when it is a web page's; the same text again, as
// most lists give it, changes nothing, whatever its form.
TEST_F(PullRequestUpdaters, aPagesAddressIsStoredEncodedAndTheSameTextAgainChangesNothing)
{
    const auto tool = repository(Type::GitLab);
    // The rows run in order against one record, so each address replaces the one left by the row
    // before. The third gives ä as its two UTF-8 bytes C3 A4, which are stored as %C3%A4.
    const struct {
        const char* text;
        const char* stored;
    } rows[] = {{"https://gitlab.example.test/ada/tool/-/merge_requests/1",
                 "https://gitlab.example.test/ada/tool/-/merge_requests/1"},
                {" https://gitlab.example.test/ada/tool/-/merge_requests/1\n",
                 "https://gitlab.example.test/ada/tool/-/merge_requests/1"},
                {"https://gitlab.example.test/ada/tool/-/merge_requests/\xc3\xa4",
                 "https://gitlab.example.test/ada/tool/-/merge_requests/%C3%A4"},
                {"javascript:alert(1)", ""},
                {"https://gitlab.example.test/ada/tool/-/merge_requests/2",
                 "https://gitlab.example.test/ada/tool/-/merge_requests/2"},
                {"", ""}};
    for (const auto& row : rows) {
        const QJsonObject address{{QStringLiteral("web_url"), QString::fromUtf8(row.text)}};
        sync(tool, {mergeRequest(1, QStringLiteral("t"), QStringLiteral("aaaa"), address)});
        EXPECT_EQ(tool->pullRequestForIdentifier(QStringLiteral("1"))->webURLString(),
                  QString::fromUtf8(row.stored))
            << row.text;
        // Repeats the row with its own updater and not with sync(), because sync() saves and the
        // check for pending changes below would then prove nothing.
        VLServicePullRequestsUpdater again(
            tool, {mergeRequest(1, QStringLiteral("t"), QStringLiteral("aaaa"), address)});
        ErrorPtr error;
        ASSERT_TRUE(again.update(&error)) << describe(error);
        EXPECT_FALSE(again.changeset().hasUpdates()) << row.text;
        EXPECT_FALSE(mainContext().hasChanges()) << row.text;
    }
}

// A new head commit makes GitLab's clone-computed statistics unknown again; GitHub's stay. A list
// never writes statistics; the single pull request's fetch does, -1 comments included.
TEST_F(PullRequestUpdaters, aNewHeadCommitResetsOnlyCloneComputedStatistics)
{
    const auto gitLab = repository(Type::GitLab);
    sync(gitLab, {mergeRequest(1, QStringLiteral("t"))});
    const auto mr = gitLab->pullRequestForIdentifier(QStringLiteral("1"));
    // Set by hand in place of a count made from a clone, so that there is something for the new
    // commit to reset.
    mr->setNumberOfCommits(3);
    mr->setNumberOfChangedFiles(2);
    mr->setAdditions(5);
    mr->setDeletions(1);
    save();
    // Only the head commit differs, from "aaaa" to "bbbb". mr is the stored record itself, so the
    // checks below read the new values without another lookup.
    sync(gitLab, {mergeRequest(1, QStringLiteral("t"), QStringLiteral("bbbb"))});
    EXPECT_EQ(mr->numberOfCommits(), -1);
    EXPECT_EQ(mr->additions(), -1);
    EXPECT_EQ(mr->branch()->commitHash(), QStringLiteral("bbbb"));

    const auto gitHub = repository(Type::GitHub);
    const QJsonObject statistics{{QStringLiteral("commits"), 12},
                                 {QStringLiteral("changed_files"), 4},
                                 {QStringLiteral("additions"), 30},
                                 {QStringLiteral("deletions"), 7},
                                 {QStringLiteral("comments"), 2}};
    sync(gitHub, {gitHubPullRequest(1, QStringLiteral("aaaa"), statistics)});
    const auto pr = gitHub->pullRequestForIdentifier(QStringLiteral("1"));
    // The answer did carry 12 commits, yet the record still has -1, the mark for an unknown
    // number.
    EXPECT_EQ(pr->numberOfCommits(), -1) << "a list never writes statistics";

    VLServicePullRequestLookup lookup(gitHub->service());
    // Gives a new commit and a commit count together, to show that the count written is the
    // fetched 12 and is not reset because the head moved.
    const auto single =
        gitHubPullRequest(1, QStringLiteral("cccc"),
                          QJsonObject{{QStringLiteral("commits"), 12}, {QStringLiteral("comments"), -1}});
    VLServicePullRequestUpdater updater(*pr, *single, lookup);
    // This switch makes the updater write the statistics. It has to be set before update(), which
    // reads it.
    updater.setUpdatesPropertiesIncludedInIndividualFetch(true);
    updater.update();
    save();
    EXPECT_EQ(pr->numberOfCommits(), 12);
    EXPECT_EQ(pr->numberOfComments(), -1);
    EXPECT_EQ(pr->branch()->commitHash(), QStringLiteral("cccc"));
    // The GitLab repository made above also has ID 100, so finding the right one means searching
    // within the pull request's own service.
    ASSERT_TRUE(pr->branch()->repository());
    EXPECT_EQ(pr->branch()->repository()->objectID(), gitHub->objectID()) << "found by its repository ID";
}

// The single assignee comes first and an account named twice is kept once, in order.
TEST_F(PullRequestUpdaters, assigneesKeepTheServicesOrderOnce)
{
    const auto gitHub = repository(Type::GitHub);
    // grace is named alone and again inside the list. Taking the single one first and skipping the
    // repeat gives grace, linus, ada.
    const QJsonObject extra{
        {QStringLiteral("assignee"), user(5, "grace")},
        {QStringLiteral("assignees"), QJsonArray{user(6, "linus"), user(5, "grace"), user(3, "ada")}}};
    sync(gitHub, {gitHubPullRequest(1, QStringLiteral("aaaa"), extra)});
    const auto pr = gitHub->pullRequestForIdentifier(QStringLiteral("1"));
    QStringList names;
    for (const auto& assignee : pr->assignees())
        names.append(assignee->username());
    EXPECT_EQ(names, (QStringList{"grace", "linus", "ada"}));
    // ada's ID 3 is that of the repository's owner, so the assignee has to be that stored account
    // and no second record.
    EXPECT_EQ(pr->assignees().last()->objectID(), gitHub->account()->objectID()) << "a known account";

    // Without a single assignee the list's order counts alone. grace is dropped and ada moves to
    // the front, so the stored list is replaced and not added to.
    sync(gitHub,
         {gitHubPullRequest(1, QStringLiteral("aaaa"),
                            {{QStringLiteral("assignees"), QJsonArray{user(3, "ada"), user(6, "linus")}}})});
    names.clear();
    for (const auto& assignee : pr->assignees())
        names.append(assignee->username());
    EXPECT_EQ(names, (QStringList{"ada", "linus"}));
}
