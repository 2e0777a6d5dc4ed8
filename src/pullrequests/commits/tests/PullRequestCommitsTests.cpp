/*
 * Runs the commits list and the contributors list of a pull request against real git repositories
 * built from fast-import streams. The fixture makes a small branching history, gives its range to
 * the item controller and turns the resulting rows into text that tests can compare. Reloads are
 * asynchronous, so tests pump the main queue until the delegate has been told and loading has
 * ended. The recording delegate also counts row changes, which shows whether a reload kept the
 * rows or replaced them.
 */
#include "PullRequestCommitsFixture.h"
#include "VLGitChangesetEntry.h"
#include "VLPullRequestsCommitsContributionsController.h"
#include "VLPullRequestsCommitsContributionsControllerDelegate.h"
#include "VLPullRequestsCommitsItem.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"

#include <QDir>
#include <QMap>

namespace {

using Item = VLPullRequestsCommitsItem;

// Deletions and insertions add up rows, not calls: one call with three indexes adds 3. Moves come
// one row to a call.
class RecordingDelegate : public VLPullRequestsCommitsItemControllerDelegate {
public:
    int reloads = 0;
    int deletions = 0;
    int insertions = 0;
    int moves = 0;
    // Runs after the count has gone up, so the hook sees 1 during the first reload. It runs inside
    // the notification, before the controller goes on.
    std::function<void()> onReload;
    void pullRequestsCommitsItemControllerDidReloadItems(VLPullRequestsCommitsItemController&) override
    {
        ++reloads;
        if (onReload)
            onReload();
    }
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode*) override
    {
        deletions += int(indexes.size());
    }
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode*) override
    {
        insertions += int(indexes.size());
    }
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int, KDTreeNode*, int, KDTreeNode*) override { ++moves; }
};

// main: a start on day 1 and a change on day 4; topic: two commits on day 3, a merge of main on
// day 5, a commit by bob on day 7 (committed by ada) that renames a file.
class PullRequestCommits : public PullRequestRepositoryFixture {
protected:
    void SetUp() override
    {
        PullRequestRepositoryFixture::SetUp();
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("readme.txt", "hello\n"));
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 3, 10, "Add login form",
                                   fastImportFile("login.txt", "form\n"));
        stream += fastImportCommit("refs/heads/topic", 3, 2, 0, "ada", 3, 11, "Fix login typo",
                                   fastImportFile("login.txt", "form!\n") + fastImportFile("docs/a.md", "a\n"));
        // This commit is reachable from main, so main..topic leaves it out even though topic
        // merges it. The range holds marks 2, 3, 5 and 6: four commits.
        stream += fastImportCommit("refs/heads/main", 4, 1, 0, "ada", 4, 9, "Base change",
                                   fastImportFile("base.txt", "base\n"));
        stream += fastImportCommit("refs/heads/topic", 5, 3, 4, "ada", 5, 10, "Merge main into topic", "");
        // bob wrote it, ada committed it.
        QByteArray last = fastImportCommit("refs/heads/topic", 6, 5, 0, "bob", 7, 10, "Rename docs\n\nWith a body",
                                           "R docs/a.md docs/b.md\n");
        // Author and committer must differ in one commit, or the author and committer searches
        // could not be told apart. Only the committer line changes, so the author stays Bob.
        last.replace("committer Bob Builder <bob@example.test>", "committer Ada <ada@example.test>");
        stream += last;
        showRange(stream);
    }

    // The controller shows pull request 1 of the stream's repository, main..topic.
    void showRange(const QByteArray& stream)
    {
        // The repository has to exist before the hash of topic can be looked up, and the
        // controller gets its delegate first so that no notification is missed.
        makeRepository(stream);
        pullRequest = makePullRequest(1, hash(QStringLiteral("topic")));
        controller.setDelegate(&delegate);
        controller.setRepository(record);
        controller.setPullRequest(pullRequest);
    }

    // Waits for a notification newer than the call and for loading to end, since one reload may
    // notify more than once. Comparing with the earlier count lets a test reload several times.
    // False means that the time ran out.
    bool reloadAndWait()
    {
        const int before = delegate.reloads;
        controller.reload();
        return pumpMainQueueUntil([&] { return delegate.reloads > before && !controller.isLoading(); }, 20000);
    }

    // The list as text: "day <d>" and "<subject>" rows, children indented.
    static QStringList describe(const QList<KDTreeNode::Pointer>& nodes, int depth = 0)
    {
        QStringList lines;
        for (const auto& node : nodes) {
            const auto& item = static_cast<const Item&>(*node);
            QString text;
            switch (item.kind()) {
            case Item::Kind::Commit:
                text = item.commit().subject();
                break;
            case Item::Kind::DateGroup:
                text = QStringLiteral("day %1").arg(item.date().toLocalTime().date().day());
                break;
            case Item::Kind::ChangesetEntry:
                text = QStringLiteral("file ") + item.changesetEntry()->filePath;
                break;
            case Item::Kind::Loading:
                text = QStringLiteral("loading");
                break;
            case Item::Kind::EmptyChangeset:
                text = QStringLiteral("no changes");
                break;
            case Item::Kind::Error:
                text = QStringLiteral("error");
                break;
            }
            lines.append(QString(depth * 2, QLatin1Char(' ')) + text);
            // Children follow their parent directly, two spaces deeper for each level, so a
            // commit's loading row reads "  loading" in the flat list.
            lines.append(describe(node->childNodes(), depth + 1));
        }
        return lines;
    }

    std::shared_ptr<VLServicePullRequest> pullRequest;
    RecordingDelegate delegate;
    VLPullRequestsCommitsItemController controller;
};

TEST_F(PullRequestCommits, listsTheRangeByLocalDayNewestFirstEachGroupAboveItsCommits)
{
    ASSERT_TRUE(reloadAndWait());
    // What git lists for base..head, grouped by the local day of the committer date.
    const QList<QByteArray> lines =
        folders.git({"log", "--format=%H%x00%cI", "--end-of-options", hash("main") + ".." + hash("topic")}, "repo")
            .trimmed()
            .split('\n');
    // The expected rows come from git's own output and the machine's time zone rather than from
    // fixed text, so the test follows the local day wherever it runs.
    QStringList expected;
    QDate day;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\0');
        const QDate local = QDateTime::fromString(QString::fromLatin1(fields[1]), Qt::ISODate).toLocalTime().date();
        // The day starts as a null date, which differs from any real one, so the first commit
        // opens a group too.
        if (local != day) {
            expected.append(QStringLiteral("group ") + local.toString(Qt::ISODate));
            day = local;
        }
        expected.append(QString::fromLatin1(fields[0]));
    }
    QStringList listed;
    for (const auto& node : controller.items()) {
        const auto& item = static_cast<const Item&>(*node);
        if (item.kind() == Item::Kind::DateGroup) {
            listed.append(QStringLiteral("group ") + item.date().toLocalTime().date().toString(Qt::ISODate));
            // A group carries the last second of its local day. Sorted newest first, that puts it
            // above the commits of its day and below those of the next.
            EXPECT_EQ(item.date().toLocalTime().time(), QTime(23, 59, 59));
        } else {
            listed.append(item.commit().commitHash());
            // A commit that was not expanded has exactly one child, the loading row, which makes
            // it expandable before its files are known.
            ASSERT_EQ(item.numberOfChildNodes(), 1);
            EXPECT_EQ(static_cast<const Item&>(*item.childNodes().first()).kind(), Item::Kind::Loading);
        }
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(controller.totalNumberOfCommits(), 4u);
}

// git lists a child before its parents whatever their dates: here a backdated tip first, then
// two commits of the same second.
class PullRequestCommitsOutOfDateOrder : public PullRequestCommits {
protected:
    void SetUp() override
    {
        // Calls the repository fixture's set-up and skips that of the direct base class, which
        // would build the other history first.
        PullRequestRepositoryFixture::SetUp();
        QByteArray stream = fastImportCommit("refs/heads/main", 1, 0, 0, "ada", 1, 10, "Start",
                                             fastImportFile("readme.txt", "hello\n"));
        stream += fastImportCommit("refs/heads/topic", 2, 1, 0, "ada", 3, 10, "Parent",
                                   fastImportFile("a.txt", "a\n"));
        stream += fastImportCommit("refs/heads/topic", 3, 2, 0, "ada", 3, 10, "Same second",
                                   fastImportFile("a.txt", "b\n"));
        // The tip is dated day 2 while its parents are dated day 3. Git gives it first, yet its
        // row has to end up last, under a day of its own.
        stream += fastImportCommit("refs/heads/topic", 4, 3, 0, "ada", 2, 10, "Backdated tip",
                                   fastImportFile("a.txt", "c\n"));
        showRange(stream);
    }
};

TEST_F(PullRequestCommitsOutOfDateOrder, rowsStandNewestFirstAndCommitsOfTheSameSecondInGitsOrder)
{
    // Git's order is tip, "Same second", "Parent". The last two share 10:00 on day 3, so only the
    // order they came in can keep "Same second" above "Parent".
    ASSERT_TRUE(reloadAndWait());
    // The local day of 10:00 UTC on that day of January.
    const auto day = [](int day) {
        const QDateTime time(QDate(2026, 1, day), QTime(10, 0), QTimeZone::utc());
        return QStringLiteral("day %1").arg(time.toLocalTime().date().day());
    };
    EXPECT_EQ(describe(controller.items()), (QStringList{day(3), "Same second", "  loading", "Parent", "  loading",
                                                         day(2), "Backdated tip", "  loading"}));
}

// A reload answering the commits last shown leaves the rows as they are; these answer the same
// commits to a list that shows something else, or show them otherwise.
TEST_F(PullRequestCommits, anotherPullRequestOfTheSameRangeListsItsCommitsToo)
{
    ASSERT_TRUE(reloadAndWait());
    const QStringList first = describe(controller.items());
    // Three day rows, four commits and a loading row under each commit: 3 + 4 + 4 = 11.
    ASSERT_EQ(first.size(), 11);
    // Number 2 has the same head and base, so git answers with the very same commits. The
    // controller still has to fill the list for it.
    controller.setPullRequest(makePullRequest(2, hash(QStringLiteral("topic"))));
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(describe(controller.items()), first);
}

TEST_F(PullRequestCommits, aReloadAfterABranchWasMadeAtACommitShowsItsRef)
{
    ASSERT_TRUE(reloadAndWait());
    // A commit row is found by its hash followed by "CommitItem". From the tip, topic~1 is the
    // merge and topic~2 its first parent, "Fix login typo".
    const QString identifier = hash("topic~2") + QStringLiteral("CommitItem");
    ASSERT_TRUE(controller.itemForIdentifier(identifier));
    EXPECT_TRUE(controller.itemForIdentifier(identifier)->commit().refs().isEmpty());
    // A new branch changes no commit hash, only what decorates the commit. A reload that compared
    // hashes alone would take the list as unchanged and keep the row without its ref.
    folders.git({"branch", "fix", "topic~2"}, "repo");
    ASSERT_TRUE(reloadAndWait());
    QStringList refs;
    // The row is looked up again after the reload, because the one found before may have been
    // replaced.
    for (const VLGitCommitRefDecorator& ref : controller.itemForIdentifier(identifier)->commit().refs())
        refs.append(ref.refName());
    EXPECT_EQ(refs, QStringList{"fix"});
}

TEST_F(PullRequestCommits, expandingLoadsTheCommitsFilesOnceAndAnUnchangedReloadMovesNoRow)
{
    ASSERT_TRUE(reloadAndWait());
    // These plain pointers are used again after the second reload below, so the test depends on
    // that reload keeping the same row objects.
    auto* fix = controller.itemForIdentifier(hash("topic~2") + QStringLiteral("CommitItem"));
    auto* merge = controller.itemForIdentifier(hash("topic~1") + QStringLiteral("CommitItem"));
    ASSERT_TRUE(fix && merge);
    controller.loadChangesetForItem(*fix);
    controller.loadChangesetForItem(*merge);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(describe(fix->childNodes()), (QStringList{"file docs/a.md", "file login.txt"}));
    // A clean merge changes nothing of its own.
    EXPECT_EQ(describe(merge->childNodes()), QStringList{"no changes"});
    // The merge counts as loaded although it has no files: an empty changeset is an answer too.
    EXPECT_EQ(controller.loadedChangesetCount(), 2);

    const KDTreeNode* fileRow = fix->childNodes().first().get();
    // The counters start again here, so that only the coming reload is measured and not the first
    // listing or the expansions.
    delegate.deletions = delegate.insertions = delegate.moves = 0;
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(delegate.deletions + delegate.insertions + delegate.moves, 0);
    EXPECT_EQ(fix->childNodes().first().get(), fileRow) << "the kept files show at once, as the same rows";
}

TEST_F(PullRequestCommits, oneSearchPatternNarrowsTheListAndTheCountStaysThatOfTheWholeList)
{
    const QString last = hash("topic");
    // Each case sets one pattern and names the subjects left, newest first. The committer case
    // finds nothing for "bob" because Ada committed his change. The hash cases try an
    // abbreviation, the full 40 digits, then 40 + 24 = 64 digits that match no commit here, and
    // 65, which is longer than a hash can be.
    const struct {
        const char* name;
        std::function<void(VLPullRequestsCommitsItemController&)> set;
        QStringList subjects;
    } cases[] = {
        {"message", [](auto& c) { c.setMessageSearchPattern("login"); }, {"Fix login typo", "Add login form"}},
        {"author", [](auto& c) { c.setAuthorSearchPattern("Bob"); }, {"Rename docs"}},
        {"committer", [](auto& c) { c.setCommitterSearchPattern("bob"); }, {}},
        {"file", [](auto& c) { c.setFileSearchPattern("login.txt"); }, {"Fix login typo", "Add login form"}},
        {"hash of 5", [&](auto& c) { c.setRevisionSearchPattern(last.left(5)); }, {"Rename docs"}},
        {"hash of 40", [&](auto& c) { c.setRevisionSearchPattern(last); }, {"Rename docs"}},
        {"hash of 64", [&](auto& c) { c.setRevisionSearchPattern(last + last.left(24)); }, {}},
        {"hash of 65", [&](auto& c) { c.setRevisionSearchPattern(last + last.left(25)); }, {}},
        {"not hex", [](auto& c) { c.setRevisionSearchPattern("--output=x"); }, {}},
    };
    ASSERT_TRUE(reloadAndWait());
    for (const auto& testCase : cases) {
        // Without this the pattern of the case before would still narrow the list, and a case
        // could pass or fail for the wrong reason.
        controller.clearSearchPatterns();
        testCase.set(controller);
        ASSERT_TRUE(reloadAndWait()) << testCase.name;
        QStringList subjects;
        for (const auto& node : controller.items())
            if (const auto& item = static_cast<const Item&>(*node); item.kind() == Item::Kind::Commit)
                subjects.append(item.commit().subject());
        EXPECT_EQ(subjects, testCase.subjects) << testCase.name;
        // The total stays 4 even where the search leaves no row, so it cannot be taken from the
        // rows on show.
        EXPECT_EQ(controller.totalNumberOfCommits(), 4u) << testCase.name;
    }
    // Git would write its output to a file x if it read the last pattern as an option. That no
    // such file exists shows the text did not act as one.
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
    controller.clearSearchPatterns();
    ASSERT_TRUE(reloadAndWait());
    // Four commits under three day groups. Only root rows are counted here, so the loading rows
    // are left out.
    EXPECT_EQ(controller.items().size(), 4 + 3);
}

// With verification on, a reload lists the commits first and checks signatures in a second pass.
// The test breaks only that second pass and expects the rows of the first to stay.
TEST_F(PullRequestCommits, aFailingSignaturePassKeepsTheFirstList)
{
    controller.setVerifiesGPGSignatures(true);
    const QString objects = folders.path("repo/.git/objects");
    delegate.onReload = [&] {
        // The verifying pass starts after the first list is applied: without objects it fails.
        if (delegate.reloads == 1) {
            // Moving the object store away during the first notification lets the listing finish
            // but leaves git nothing to read for the pass that follows.
            ASSERT_TRUE(QDir().rename(objects, objects + QStringLiteral(".aside")));
        }
    };
    controller.reload();
    // Waits for the second notification, which comes although the pass fails. Waiting for the
    // first alone could end the test before the failure.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return delegate.reloads >= 2 && !controller.isLoading(); }, 20000));
    ASSERT_TRUE(QDir().rename(objects + QStringLiteral(".aside"), objects));
    EXPECT_EQ(controller.items().size(), 4 + 3);
}

TEST_F(PullRequestCommits, aBaseNotFetchedOrAHeadWithoutUsableHashLeavesTheListAsItWas)
{
    ASSERT_TRUE(reloadAndWait());
    const auto items = controller.items();
    // None of the three is a hash: an empty text, one shaped like an option, and a name that git
    // itself would resolve.
    for (const QString& head : {QString(), QStringLiteral("--output=x"), QStringLiteral("HEAD")}) {
        pullRequest->branch()->setCommitHash(head);
        controller.reload();
        EXPECT_FALSE(controller.isLoading());
        // Draining the queue gives any work that was queued regardless the chance to change the
        // rows before they are compared.
        drainMainQueue();
        // The lists hold pointers, so equality means the very same row objects, not just rows that
        // read alike.
        EXPECT_EQ(controller.items(), items);
    }
    // The good head comes back before the base is emptied, so the second half depends on the
    // missing base alone.
    pullRequest->branch()->setCommitHash(hash("topic"));
    remoteMain->setCommitHash(QString());
    controller.reload();
    EXPECT_FALSE(controller.isLoading());
    EXPECT_EQ(controller.items(), items);
}

class ContributionsDelegate : public VLPullRequestsCommitsContributionsControllerDelegate {
public:
    int reloads = 0;
    void pullRequestsCommitsContributionControllerDidReload(VLPullRequestsCommitsContributionsController&) override
    {
        ++reloads;
    }
};

// Ada's three are the two commits of day 3 and the merge. Bob counts for the commit he wrote
// though Ada committed it, so the counting goes by author.
TEST_F(PullRequestCommits, contributorsAreTheAuthorsOfTheRange)
{
    ContributionsDelegate contributionsDelegate;
    VLPullRequestsCommitsContributionsController contributions(record);
    contributions.setDelegate(&contributionsDelegate);
    contributions.setServicePullRequest(pullRequest);
    contributions.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contributionsDelegate.reloads == 1; }));
    QMap<QString, unsigned> counts;
    for (const auto& contribution : contributions.contributions())
        counts.insert(contribution.author().name().value_or(QString()), contribution.numberOfCommits());
    EXPECT_EQ(counts, (QMap<QString, unsigned>{{"Ada", 3}, {"Bob Builder", 1}}));
    // The revision joins head and base, in that order, so a change of either one gives a different
    // value.
    EXPECT_EQ(contributions.dataRevision(), hash("topic") + ":" + hash("main"));
}

} // namespace
