/*
 * Checks the timeline that a conversation controller builds from a pull request's description,
 * comments and commits. The fixture makes a git repository with known commits and stores matching
 * remote, branch and comment records; each test then gives a controller the repository and the
 * pull request, reloads it and compares the rows as indented text. Reloads finish asynchronously
 * and are counted by a delegate, which is how a test knows when the rows may be read. A reload
 * that verifies signatures reports twice, first with the commits and again after the signature
 * pass, and one test uses the moment between the two to make git fail.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLPullRequestsConversationItemControllerDelegate.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

#include <QDir>
#include <QTimeZone>

namespace {

using Item = VLPullRequestsConversationItem;

// The time is fixed in UTC, so the commit stamps and comment dates built from it are the same in
// every time zone.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, 0), Qt::UTC);
}

// Builds one commit record for git fast-import. The mark names the commit so that a later record
// can point to it through from, where 0 stands for no parent. With mark 2 and from 1 the record
// holds "mark :2" and "from :1" and adds file2.txt.
QByteArray commit(const char* ref, int mark, int from, const char* author, int day, int hour, const char* subject)
{
    // One side is a QByteArray, so this compares the text and not the two pointers. Any author
    // other than bob becomes Ada.
    const QByteArray who = author == QByteArrayLiteral("bob") ? "Bob Builder <bob@example.test>" : "Ada <ada@example.test>";
    const QByteArray stamp = QByteArray::number(at(day, hour).toSecsSinceEpoch()) + " +0000";
    // The data line announces the length of the message in bytes, 5 for "Start", and fast-import
    // reads exactly that many; a wrong number would make it take the following commands for
    // message text or the reverse.
    QByteArray text = "commit " + QByteArray(ref) + "\nmark :" + QByteArray::number(mark) + "\nauthor " + who + " " +
                      stamp + "\ncommitter " + who + " " + stamp + "\ndata " + QByteArray::number(qstrlen(subject)) +
                      "\n" + subject + "\n";
    // fast-import expects the parent after the message and before the file changes, so this line
    // cannot move.
    if (from)
        text += "from :" + QByteArray::number(from) + "\n";
    // Each commit adds a file named after its mark, so no two commits touch the same path. The 2
    // bytes of content are the x and its line break.
    return text + "M 644 inline file" + QByteArray::number(mark) + ".txt\ndata 2\nx\n\n";
}

class CountingDelegate : public VLPullRequestsConversationItemControllerDelegate {
public:
    // Tests set this back to 0 before a reload, so it counts the reports of one reload and not
    // those of the controller's whole life.
    int reloads = 0;
    // Runs inside the first report after the counter was reset, which in a signature reload lies
    // before the second report. It stays set and would run again on the next counted reload unless
    // it is cleared.
    std::function<void()> onFirstReload;
    void pullRequestsConversationItemControllerDidReloadItems(VLPullRequestsConversationItemController&) override
    {
        if (++reloads == 1 && onFirstReload)
            onFirstReload();
    }
};

// A clone made by git whose main is the pull request's base and whose topic (commits on three days,
// two of them on one day and in one second, as a rebase leaves them) is its head; the pull request has a description, a thread of nested
// replies and one more comment between the days.
class PullRequestConversation : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Main stays at the first commit and topic adds four more in one line, so main..topic
        // holds exactly the commits with marks 2 to 5. Marks 2 and 3 share the same second, so
        // their order cannot come from the date alone.
        folders.makeRepositoryFromFastImport(commit("refs/heads/main", 1, 0, "ada", 1, 10, "Start") +
                                             commit("refs/heads/topic", 2, 1, "ada", 3, 10, "Add login") +
                                             commit("refs/heads/topic", 3, 2, "bob", 3, 10, "Fix login typo") +
                                             commit("refs/heads/topic", 4, 3, "ada", 5, 10, "Docs") +
                                             commit("refs/heads/topic", 5, 4, "bob", 7, 10, "Tests"));
        record = makeRecord(QStringLiteral("repo"));
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        auto bob = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("bob"));
        bob->setFullName(QStringLiteral("Bob Builder"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        auto origin = mainContext().insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        record->addToMany(QStringLiteral("remotes"), origin);
        origin->setServiceRepository(tool);
        // The hash of main is stored on this remote branch, tied to the pull request's repository
        // through origin. The pull request's own base branch record below gets an empty hash, yet
        // the expected range starts at this one.
        auto remoteMain = mainContext().insert<VLGitRemoteBranch>();
        remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
        remoteMain->setCommitHash(hash("main"));
        origin->addToMany(QStringLiteral("branches"), remoteMain);

        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(QStringLiteral("1"), ada, 1, at(1, 11),
                                                                              tool, mainContext());
        pullRequest->setTitle(QStringLiteral("Login"));
        pullRequest->setBody(QStringLiteral("Adds a login form"));
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic"), hash("topic"), ada, tool, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(), nullptr, tool, mainContext()));
        // The replies are dated after the commits of day 3, and the last one also after those of
        // day 5. Since a thread stays in one piece, its place must follow the date of its first
        // comment, day 2, and not those of the replies.
        auto thread = comment(QStringLiteral("10"), ada, at(2, 10), QStringLiteral("Looks good"), nullptr);
        auto reply = comment(QStringLiteral("11"), bob, at(4, 10), QStringLiteral("fix please"), thread);
        comment(QStringLiteral("12"), ada, at(6, 9), QStringLiteral("done"), reply);
        comment(QStringLiteral("13"), bob, at(6, 12), QStringLiteral("Ship it"), nullptr);
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    std::shared_ptr<VLServicePullRequestComment> comment(const QString& identifier,
                                                         const std::shared_ptr<VLServiceAccount>& user,
                                                         const QDateTime& date, const QString& body,
                                                         const std::shared_ptr<VLServicePullRequestComment>& parent)
    {
        // The comment is attached to the pull request in every case and to a parent only when one
        // is given, so a reply belongs to both. The pull request must therefore exist before this
        // is called.
        auto comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(identifier, 1, date,
                                                                                            mainContext());
        comment->setBody(body);
        comment->setUser(user);
        pullRequest->addToMany(QStringLiteral("comments"), comment);
        if (parent)
            comment->setParentComment(parent);
        return comment;
    }
    QString hash(const QString& revision) const
    {
        // Takes any revision git can resolve, such as "main" or "topic~3"; the output ends in a
        // line break, which has to go before the hash can be compared.
        return QString::fromLatin1(folders.git({QStringLiteral("rev-parse"), revision}, QStringLiteral("repo")).trimmed());
    }
    // The timeline as text, one line per row, children indented.
    static QStringList describe(const QList<KDTreeNode::Pointer>& items, int depth = 0)
    {
        QStringList lines;
        for (const auto& node : items) {
            const auto& item = static_cast<const Item&>(*node);
            QString text;
            switch (item.kind()) {
            case Item::Kind::Header:
                text = QStringLiteral("header %1").arg(item.title());
                break;
            case Item::Kind::Body:
                text = QStringLiteral("body ") + item.body();
                break;
            case Item::Kind::Comment:
                text = item.username() + QStringLiteral(": ") + item.body();
                break;
            case Item::Kind::CommitGroup:
                // The day is read in UTC, the zone the commits were written in, so the label does
                // not shift with the machine's own zone.
                text = QStringLiteral("day %1, %2 commits")
                           .arg(item.itemDate().toUTC().date().day())
                           .arg(item.numberOfCommits());
                break;
            case Item::Kind::Commit:
                text = QStringLiteral("commit ") + item.title();
                break;
            case Item::Kind::Spacer:
                text = QStringLiteral("spacer");
                break;
            case Item::Kind::AddComment:
                text = QStringLiteral("add comment");
                break;
            case Item::Kind::Root:
                break;
            }
            lines << QString(depth * 2, QLatin1Char(' ')) + text;
            // The children follow their parent directly, one level deeper. A reply to a reply is
            // therefore at depth 2 and starts with four spaces.
            lines << describe(node->childNodes(), depth + 1);
        }
        return lines;
    }
    // Starts a reload and pumps the main queue until the delegate has heard the given number of
    // reports. Pass 2 together with signature checking, because the first report comes before the
    // signature pass. It returns false when the wait runs out, so callers must check the result
    // before they read rows.
    bool reloadAndWait(VLPullRequestsConversationItemController& controller, CountingDelegate& delegate,
                       int reloads = 1, bool verifiesGPGSignatures = false)
    {
        delegate.reloads = 0;
        controller.reload(verifiesGPGSignatures);
        return pumpMainQueueUntil([&] { return delegate.reloads >= reloads; }, 20000);
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

} // namespace

TEST_F(PullRequestConversation, interleavesCommentThreadsAndCommitsByDay)
{
    CountingDelegate delegate;
    VLPullRequestsConversationItemController controller(&delegate);
    controller.setRepository(record);
    controller.setPullRequest(pullRequest);
    ASSERT_TRUE(reloadAndWait(controller, delegate));
    // Both ends are full hashes and not branch names; the left one comes from main although the
    // base branch record has no hash.
    EXPECT_EQ(controller.revisionRangeString(), hash("main") + QStringLiteral("..") + hash("topic"));
    // The order follows the dates: the thread of day 2, the commits of day 3 and day 5, the
    // comment of day 6 at noon, the commits of day 7. Header and description come first and the
    // add-comment row last. Each commit group ends with a spacer as its last child.
    EXPECT_EQ(describe(controller.items()),
              (QStringList{"header Login", "body Adds a login form", "ada: Looks good", "  bob: fix please",
                           "    ada: done", "day 3, 2 commits", "  commit Add login", "  commit Fix login typo",
                           "  spacer", "day 5, 1 commits", "  commit Docs", "  spacer", "bob: Ship it",
                           "day 7, 1 commits", "  commit Tests", "  spacer", "add comment"}))
        << describe(controller.items()).join(QLatin1Char('\n')).toStdString();

    // A reload that changes nothing keeps every row object; the add-comment row has its fixed name.
    const KDTreeNode* header = controller.items().first().get();
    // Comparing addresses shows that the row is the same object; equal text would also pass if it
    // had been rebuilt.
    ASSERT_TRUE(reloadAndWait(controller, delegate));
    EXPECT_EQ(controller.items().first().get(), header);
    EXPECT_TRUE(controller.itemForIdentifier(QString::fromLatin1(Item::AddCommentItemIdentifier)));
}

TEST_F(PullRequestConversation, searchesNarrowTheTimeline)
{
    // An empty string leaves that filter unset; rows is the whole timeline expected, in the format
    // of describe.
    struct Case {
        const char* text;
        const char* commentAuthor;
        const char* commitAuthor;
        QStringList rows;
    };
    const Case cases[] = {
        {"login", "", "",
         {"header Login", "body Adds a login form", "day 3, 2 commits", "  commit Add login", "  commit Fix login typo",
          "  spacer", "add comment"}},
        {"fix   typo", "", "", {"header Login", "day 3, 1 commits", "  commit Fix login typo", "  spacer", "add comment"}},
        {"", "bob", "", {"header Login", "bob: fix please", "bob: Ship it", "add comment"}},
        {"", "Builder", "", {"header Login", "bob: fix please", "bob: Ship it", "add comment"}},
        {"", "ADA", "", {"header Login", "body Adds a login form", "ada: Looks good", "ada: done", "add comment"}},
        {"", "", "Bob Builder <bob@example.test>",
         {"header Login", "day 3, 1 commits", "  commit Fix login typo", "  spacer", "day 7, 1 commits",
          "  commit Tests", "  spacer", "add comment"}},
        {"", "", "nobody <bob@example.test>",
         {"header Login", "day 3, 1 commits", "  commit Fix login typo", "  spacer", "day 7, 1 commits",
          "  commit Tests", "  spacer", "add comment"}},
        {"", "", "nobody", {"header Login", "add comment"}},
    };
    for (const Case& search : cases) {
        // A new controller for each case, so no rows or filters carry over from the one before.
        CountingDelegate delegate;
        VLPullRequestsConversationItemController controller(&delegate);
        controller.setRepository(record);
        controller.setPullRequest(pullRequest);
        controller.setSearchText(QString::fromUtf8(search.text));
        controller.setCommentAuthorSearchText(QString::fromUtf8(search.commentAuthor));
        controller.setCommitAuthorSearchText(QString::fromUtf8(search.commitAuthor));
        ASSERT_TRUE(reloadAndWait(controller, delegate));
        EXPECT_EQ(describe(controller.items()), search.rows)
            << search.text << search.commentAuthor << search.commitAuthor << "\n"
            << describe(controller.items()).join(QLatin1Char('\n')).toStdString();
    }
}

// The signature pass brings the same rows up to date; when it fails (the objects have gone) the
// commits of the first pass stay, and a head hash that is not a hash never reaches git.
TEST_F(PullRequestConversation, aFailedSignaturePassKeepsTheCommitsAndBadHashesLoadNone)
{
    CountingDelegate delegate;
    VLPullRequestsConversationItemController controller(&delegate);
    controller.setRepository(record);
    controller.setPullRequest(pullRequest);
    ASSERT_TRUE(reloadAndWait(controller, delegate, 2, true));
    // topic~3 is three steps back from "Tests", which is "Add login", the oldest commit of the
    // range. A commit row's identifier is its full hash followed by "CommitItem".
    const auto* firstCommit = controller.itemForIdentifier(hash("topic~3") + QStringLiteral("CommitItem"));
    ASSERT_TRUE(firstCommit);
    ASSERT_TRUE(reloadAndWait(controller, delegate, 2, true));
    EXPECT_EQ(controller.itemForIdentifier(hash("topic~3") + QStringLiteral("CommitItem")), firstCommit);

    const QString objects = folders.path(QStringLiteral("repo/.git/objects"));
    // The folder is moved away in the first report, when the commits are already loaded, so only
    // the signature pass finds the objects missing. The assertion inside the lambda ends just the
    // lambda, not the test.
    delegate.onFirstReload = [&] { ASSERT_TRUE(QDir().rename(objects, objects + QStringLiteral("-aside"))); };
    const bool reloaded = reloadAndWait(controller, delegate, 2, true);
    // Moved back before the result is checked, because a failing assertion would leave the test
    // with the repository still broken.
    QDir().rename(objects + QStringLiteral("-aside"), objects);
    ASSERT_TRUE(reloaded);
    // The space at the end of the filter matters: it matches "commit Docs" but not the day rows,
    // which say "commits".
    EXPECT_EQ(describe(controller.items()).filter(QStringLiteral("commit ")).size(), 4)
        << describe(controller.items()).join(QLatin1Char('\n')).toStdString();

    // In turn a text git would read as an option, a name git could resolve, and a hash that is too
    // short. Each must leave the range empty, and the commit rows of the reload before must go as
    // well.
    for (const QString& head : {QStringLiteral("--output=x"), QStringLiteral("HEAD"), QStringLiteral("abc")}) {
        pullRequest->branch()->setCommitHash(head);
        delegate.onFirstReload = nullptr;
        ASSERT_TRUE(reloadAndWait(controller, delegate));
        EXPECT_TRUE(controller.revisionRangeString().isEmpty()) << head.toStdString();
        EXPECT_EQ(describe(controller.items()).filter(QStringLiteral("commit ")).size(), 0);
    }
}

TEST_F(PullRequestConversation, azureDevOpsPullRequestsHaveNoAddCommentRow)
{
    ErrorPtr error;
    auto azure = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::AzureDevOps, mainContext(), &error);
    ASSERT_TRUE(azure) << (error ? error->debugDescription().toStdString() : "");
    // Only the author moves to Azure DevOps while the repository still belongs to the GitLab
    // account, so it is the author's service that decides whether the row appears.
    pullRequest->setUser(VLServiceAccount::userServiceAccountWithService(azure, QStringLiteral("ado")));
    CountingDelegate delegate;
    VLPullRequestsConversationItemController controller(&delegate);
    controller.setRepository(record);
    controller.setPullRequest(pullRequest);
    ASSERT_TRUE(reloadAndWait(controller, delegate));
    EXPECT_NE(describe(controller.items()).last(), QStringLiteral("add comment"));
    EXPECT_EQ(describe(controller.items()).first(), QStringLiteral("header Login"));
}
