/*
 * Runs the history list controller against real repositories and compares its rows, commit count,
 * graph and errors with what git itself prints. Loading is asynchronous: results reach the
 * controller and its delegate through the main queue, so a test starts a load, pumps that queue
 * until isLoading() turns false, and then reads the items. The fixture's repository record is
 * shared by its helpers and tests, and has to be set from a finished repository before a
 * controller is built on it. Expected hashes come from running git log or rev-parse on the same
 * folder.
 */
#include "Error.h"
#include "FastImportHistory.h"
#include "HeldGitLog.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLHistoryItemController.h"
#include "VLHistoryItemControllerDelegate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Keeps what the controller announced so that a test can compare it after pumping the queue.
// Reloads, inserts and settles are kept apart, so the order between two different kinds of call
// can't be read from it.
class RecordingDelegate : public VLHistoryItemControllerDelegate {
public:
    void historyItemControllerDidReloadItems(VLHistoryItemController&) override { ++reloads; }
    void historyItemControllerDidInsertItems(VLHistoryItemController&, qsizetype first,
                                             qsizetype count) override
    {
        inserts.append({first, count});
    }
    void historyItemControllerDidSettleItems(VLHistoryItemController&, qsizetype first,
                                             qsizetype oldRowCount) override
    {
        settles.append({first, oldRowCount});
    }
    int reloads = 0;
    // First inserted row and number of rows, in the order announced.
    QList<std::pair<qsizetype, qsizetype>> inserts;
    // First row that changed and the row count before the change.
    QList<std::pair<qsizetype, qsizetype>> settles;
};

class HistoryListTest : public ModelFixture {
protected:
    // Builds "repo" first and takes its record afterwards. Tests rely on at least the given number
    // of commits, and compare with git's own list where the exact rows matter.
    void makeHistory(int commits)
    {
        folders.makeRepositoryFromFastImport(makeMergedHistoryStream(commits, 11, true));
        repository = makeRecord("repo");
    }
    // The order is git's, chosen by the options; with none it is git log's default order. The
    // three ref selectors make the list span branches, remotes and tags rather than what HEAD
    // reaches. The output ends in a newline, so the empty last part has to be dropped or the lists
    // would differ by one entry.
    QStringList gitHashes(const QStringList& options) const
    {
        return QString::fromUtf8(folders.git(QStringList{"log", "--format=%H"} + options +
                                                 QStringList{"--branches", "--remotes", "--tags"},
                                             "repo"))
            .split('\n', Qt::SkipEmptyParts);
    }
    static QStringList hashesOf(const VLHistoryItemController& controller)
    {
        QStringList hashes;
        for (const VLHistoryCommitItem& item : controller.items())
            hashes.append(item.commit().commitHash());
        return hashes;
    }
    // A timeout is a fatal failure, but ASSERT_TRUE returns from this helper alone: the calling
    // test goes on to its next statement. The fatal macros also need a function returning void,
    // which is why the result isn't handed back.
    static void waitForLoad(VLHistoryItemController& controller)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
    }
    // The reload brings the first page; later pages are asked for one at a time, with a wait after
    // each, because hasAdditionalCommits() describes the page that has just arrived.
    static void loadEverything(VLHistoryItemController& controller)
    {
        controller.reloadItems();
        waitForLoad(controller);
        while (controller.hasAdditionalCommits()) {
            controller.loadMoreItems();
            waitForLoad(controller);
        }
    }

    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(HistoryListTest, pagesOfTheStreamFollowEachOtherPastEveryRootInDateAndTopologicalOrder)
{
    makeHistory(350);
    // The sort options paired with the git option that gives the same order. Zero stands beside an
    // empty text, which is left out of the git call below so that git's default order is compared.
    const QList<std::pair<VLGitLogSortOptions, QString>> orders{
        {VLGitLogSortByDate | VLGitLogSortTopological, "--date-order"},
        {VLGitLogSortTopological, "--topo-order"},
        {0, ""}};
    for (const auto& [sort, gitOption] : orders) {
        SCOPED_TRACE(gitOption.toStdString());
        VLHistoryItemController controller(repository);
        RecordingDelegate delegate;
        controller.setDelegate(&delegate);
        controller.setPageSize(100);
        VLHistoryItemLoadingConfiguration configuration;
        configuration.options.sortOptions = sort;
        controller.setConfiguration(configuration);
        loadEverything(controller);
        const QStringList expected = gitHashes(gitOption.isEmpty() ? QStringList() : QStringList{gitOption});
        EXPECT_EQ(hashesOf(controller), expected);
        // With pages of 100, a list of 301 to 400 rows takes four loads: the first is announced as
        // a reload, the other three as inserts. A second reload here would mean that a page
        // replaced the list instead of extending it.
        EXPECT_EQ(delegate.reloads, 1);
        EXPECT_EQ(delegate.inserts.size(), 3);
        // The total is optional and may still be open when the last page is in, so it gets a wait
        // of its own.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return controller.totalNumberOfCommits().has_value(); }));
        EXPECT_EQ(controller.totalNumberOfCommits(), quint64(expected.size()));
    }
}

// Loads one page and still expects the full total, so the count can't be derived from the rows
// loaded so far.
TEST_F(HistoryListTest, aHistoryOfTensOfThousandsOfCommitsCountsToItsEnd)
{
    constexpr int commitCount = 50001;
    QByteArray stream;
    // A single line of commits, one minute apart: mark 2 has parent 1, mark 50001 has parent
    // 50000. Mark 1 passes 0, there being no earlier commit.
    for (int mark = 1; mark <= commitCount; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1500000000 + 60 * mark, "c", mark - 1);
    folders.makeRepositoryFromFastImport(stream);
    repository = makeRecord("repo");
    VLHistoryItemController controller(repository);
    controller.reloadItems();
    waitForLoad(controller);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return controller.totalNumberOfCommits().has_value(); }));
    EXPECT_EQ(controller.commitCountText(), "50,001 commits");
}

// Graph lines run from row to row, so the state at the end of one page has to carry over into the
// next. With pages of three, 120 commits cross at least 39 page borders, and a lane restarted at
// one of them would make the rows differ from those of the single batch.
TEST_F(HistoryListTest, theGraphOfSmallPagesEqualsTheGraphOfOneBatch)
{
    makeHistory(120);
    const auto graphs = [this](qsizetype pageSize) {
        VLHistoryItemController controller(repository);
        controller.setPageSize(pageSize);
        loadEverything(controller);
        QList<std::pair<int, QList<ZODivCommitGraphLine>>> rows;
        for (const VLHistoryCommitItem& item : controller.items()) {
            EXPECT_TRUE(item.graphLines());
            // The expectation above records a failure but doesn't stop, and ASSERT can't be used
            // in a lambda that returns a value. The check keeps a missing graph from being
            // dereferenced; the row is then left out.
            if (item.graphLines())
                rows.append({item.graphLines()->commitIndex, item.graphLines()->commitLines});
        }
        return rows;
    };
    const auto batch = graphs(1000);
    // Makes sure that the comparison below isn't between two empty lists.
    EXPECT_GE(batch.size(), 120);
    EXPECT_EQ(graphs(3), batch);
}

// Two pages of 100 are shown before the reload, so the reload has to fetch 200 rows rather than
// fall back to one page. The new commit takes the first row and pushes the oldest shown one off
// the end, where it counts as an additional commit again.
TEST_F(HistoryListTest, aReloadKeepsTheShownCountAndANewCommitComesFirst)
{
    makeHistory(250);
    VLHistoryItemController controller(repository);
    controller.setPageSize(100);
    controller.reloadItems();
    waitForLoad(controller);
    controller.loadMoreItems();
    waitForLoad(controller);
    ASSERT_EQ(controller.items().size(), 200);

    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "Newest"}, "repo");
    controller.reloadItems();
    waitForLoad(controller);
    EXPECT_EQ(controller.items().size(), 200);
    EXPECT_EQ(controller.items().first().commit().subject(), "Newest");
    EXPECT_TRUE(controller.hasAdditionalCommits());
    // git is asked after the commit was made, so its first 200 hashes include the new one.
    EXPECT_EQ(hashesOf(controller), gitHashes({"--date-order"}).mid(0, 200));
}

TEST_F(HistoryListTest, searchesNarrowTheListWithoutGraphAndRevisionsNeverBecomeOptions)
{
    makeHistory(40);
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.writeFile("repo/with space.txt", "x");
    folders.git({"add", "--", "with space.txt"}, "repo");
    folders.git({"commit", "--quiet", "--author=Bea Other <bea@example.com>", "-m", "Touch (the) file*"},
                "repo");
    folders.writeFile("repo/other.txt", "y");
    folders.git({"add", "--", "other.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Other file"}, "repo");
    using Kind = VLHistoryItemLoadingConfiguration::SearchKind;
    // A count of -1 marks the revision cases, which are checked in other ways below. The message
    // text holds characters that have a meaning in patterns, the file with a leading slash has to
    // find the same commit as without it, and two files separated by a comma list the commits
    // touching either, here two.
    const QList<std::tuple<Kind, QString, qsizetype>> cases{
        {Kind::Author, "Bea Other", 1},
        {Kind::Message, "(the) file*", 1},
        {Kind::File, "with space.txt", 1},
        {Kind::File, "/with space.txt", 1},
        {Kind::File, "with space.txt, other.txt", 2},
        {Kind::Revision, "main~1", -1},
        {Kind::Revision, "--output=written", -1},
    };
    for (const auto& [kind, text, count] : cases) {
        SCOPED_TRACE(text.toStdString());
        VLHistoryItemController controller(repository);
        controller.setConfiguration(VLHistoryItemLoadingConfiguration::configurationWithSearch(kind, text));
        loadEverything(controller);
        // Text that looks like an option has to end in an error, since no revision can have that
        // name.
        if (text.startsWith('-')) {
            EXPECT_TRUE(controller.error());
        } else if (kind == Kind::Revision) {
            // That commit alone, not its history.
            EXPECT_EQ(hashesOf(controller),
                      QStringList{QString::fromUtf8(folders.git({"rev-parse", "main~1"}, "repo").trimmed())});
        } else {
            EXPECT_EQ(controller.items().size(), count);
        }
        // Matches have gaps between them where commits were left out, so the rows of a search
        // carry no graph lines.
        for (const VLHistoryCommitItem& item : controller.items())
            EXPECT_FALSE(item.graphLines());
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/written")));
}

// main and topic split after main~1, so that commit is in both and the tip of topic in one. Shown
// refs are passed as baseRevisions; a revision outside them, or one that names nothing, gives an
// empty list without an error.
TEST_F(HistoryListTest, aSearchedRevisionListsOnlyWhenOneOfTheShownRefsContainsIt)
{
    folders.makeRepository();
    folders.git({"checkout", "--quiet", "-b", "topic"}, "repo");
    folders.writeFile("repo/topic.txt", "t");
    folders.commitAll("repo", "on topic");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    folders.writeFile("repo/main.txt", "m");
    folders.commitAll("repo", "on main");
    // A tag named like a commit's short hash, on another commit: typed digits are the hash.
    const QString shortHash =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", "main~1"}, "repo").trimmed());
    // The tag points to the tip of topic while its name is the start of main~1's hash. The two
    // readings give different commits, so the case below can tell which one was taken.
    folders.git({"tag", shortHash, "topic"}, "repo");
    repository = makeRecord("repo");
    const QStringList main{"refs/heads/main"};
    const QStringList both{"refs/heads/main", "refs/heads/topic"};
    // Searched revision, shown refs, and the revision expected in the list, where an empty text
    // means no row. For example, "topic" lists nothing while main alone is shown, although the
    // commit exists, and lists its tip once topic is shown too.
    const QList<std::tuple<QString, QStringList, QString>> cases{
        {"topic", main, {}},   {"topic", both, "topic"}, {"main~1", main, "main~1"},
        {"no-such", both, {}}, {"--output=x", main, {}}, {shortHash, both, "main~1"},
        {"fffff", both, {}},
    };
    for (const auto& [revision, shownRefs, listed] : cases) {
        SCOPED_TRACE((revision + " in " + shownRefs.join(' ')).toStdString());
        VLHistoryItemController controller(repository);
        auto configuration = VLHistoryItemLoadingConfiguration::configurationWithSearch(
            VLHistoryItemLoadingConfiguration::SearchKind::Revision, revision);
        configuration.baseRevisions = shownRefs;
        controller.setConfiguration(configuration);
        loadEverything(controller);
        EXPECT_FALSE(controller.error());
        const QStringList expected =
            listed.isEmpty() ? QStringList()
                             : QStringList{QString::fromUtf8(folders.git({"rev-parse", listed}, "repo").trimmed())};
        EXPECT_EQ(hashesOf(controller), expected);
        EXPECT_FALSE(controller.hasAdditionalCommits());
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryListTest, searchedDigitsThatBeginTwoCommitsOfOneLineListAndCountBoth)
{
    // Four hex digits give 65,536 prefixes, and 2,000 commits form about two million pairs, so
    // some 30 pairs are expected to share one. That makes a pair on one line of history likely
    // enough to search for.
    makeHistory(2000);
    // Two commits whose hashes begin with the same four digits, the older in the newer's history.
    QHash<QString, QString> byPrefix;
    QString newer;
    QString older;
    for (const QString& hash : gitHashes({"--date-order"})) {
        const QString seen = byPrefix.value(hash.left(4));
        // Date order puts a commit before its parents, so the hash seen earlier can be the
        // descendant and the current one the ancestor, but not the reverse. merge-base exits with
        // 0 if its first commit is an ancestor of its second.
        if (!seen.isEmpty() && QProcess::execute("git", {"-C", folders.path("repo"), "merge-base",
                                                         "--is-ancestor", hash, seen}) == 0) {
            newer = seen;
            older = hash;
            break;
        }
        // Replaces an earlier hash with the same prefix, so a later match is tried against the
        // nearest one before it.
        byPrefix.insert(hash.left(4), hash);
    }
    ASSERT_FALSE(older.isEmpty());
    // A ref that reaches the older commit and not the newer one, which is its descendant. It lets
    // the last case expect a single row for the same digits.
    folders.git({"branch", "older", older}, "repo");
    const QList<std::pair<QStringList, QStringList>> cases{
        {{}, {newer, older}},
        {{"refs/heads/main"}, {newer, older}},
        {{"refs/heads/older"}, {older}},
    };
    for (const auto& [shownRefs, listed] : cases) {
        SCOPED_TRACE(shownRefs.join(' ').toStdString());
        VLHistoryItemController controller(repository);
        auto configuration = VLHistoryItemLoadingConfiguration::configurationWithSearch(
            VLHistoryItemLoadingConfiguration::SearchKind::Revision, newer.left(4));
        configuration.baseRevisions = shownRefs;
        controller.setConfiguration(configuration);
        loadEverything(controller);
        EXPECT_FALSE(controller.error());
        EXPECT_EQ(hashesOf(controller), listed);
        // The total has to count the matches, two or one, and not the history they were found in.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return controller.totalNumberOfCommits().has_value(); }));
        EXPECT_EQ(controller.totalNumberOfCommits(), quint64(listed.size()));
    }
}

// Runs four loads on one controller, because the subject is what one load leaves for the next:
// rows kept or cleared, and the error set or removed.
TEST_F(HistoryListTest, aFailedLoadKeepsTheRowsShownAnUnknownRevisionShowsNoneAndTheNextLoadClearsTheError)
{
    makeHistory(30);
    VLHistoryItemController controller(repository);
    loadEverything(controller);
    const qsizetype shown = controller.items().size();
    ASSERT_GE(shown, 30);
    VLHistoryItemLoadingConfiguration broken;
    // An opening bracket without its closing one is not a valid regular expression, so the search
    // itself fails.
    broken.options.searchPatterns = QStringList{"a["};
    controller.setConfiguration(broken);
    controller.reloadItems();
    waitForLoad(controller);
    ASSERT_TRUE(controller.error());
    EXPECT_EQ(controller.items().size(), shown);
    EXPECT_FALSE(controller.hasAdditionalCommits());
    // A revision git does not know has nothing to show, and says which.
    VLHistoryItemLoadingConfiguration unknown;
    unknown.revisions = {"no-such-ref"};
    controller.setConfiguration(unknown);
    controller.reloadItems();
    waitForLoad(controller);
    ASSERT_TRUE(controller.error());
    EXPECT_TRUE(controller.error()->localizedFailureReason().contains("no-such-ref"))
        << controller.error()->localizedFailureReason().toStdString();
    EXPECT_TRUE(controller.items().isEmpty());
    // Back to the default configuration, which lists as many rows as at the start.
    controller.setConfiguration(VLHistoryItemLoadingConfiguration());
    controller.reloadItems();
    waitForLoad(controller);
    EXPECT_FALSE(controller.error());
    EXPECT_EQ(controller.items().size(), shown);
}

TEST_F(HistoryListTest, anEmptyRepositoryListsNothingAndAControllerGoneMidLoadIsNeverCalled)
{
    folders.makeRepository("empty", false);
    {
        VLHistoryItemController controller(makeRecord("empty"));
        loadEverything(controller);
        EXPECT_TRUE(controller.items().isEmpty());
        EXPECT_FALSE(controller.error());
        EXPECT_FALSE(controller.hasAdditionalCommits());
    }
    makeHistory(2000);
    // Declared outside the inner block so that it outlives the controller: a late callback would
    // then be counted instead of reaching a destroyed delegate.
    RecordingDelegate delegate;
    {
        VLHistoryItemController controller(repository);
        controller.setDelegate(&delegate);
        // There is no wait here, so the controller is destroyed at the end of the block with its
        // load still under way.
        controller.reloadItems();
    }
    // Runs what the abandoned load may have queued, so that a stray callback would show in the
    // count.
    drainMainQueue();
    EXPECT_EQ(delegate.reloads, 0);
}

TEST_F(HistoryListTest, aVerifyingListShowsItsRowsUnverifiedFirstThenOnceVerifiedAndLaterPagesVerified)
{
    QTemporaryDir gnupgHome;
    // gpg, and git through it, read this variable from the inherited environment. The test
    // therefore signs and verifies with a temporary key ring and leaves the user's own keys alone.
    qputenv("GNUPGHOME", gnupgHome.path().toUtf8());
    // Runs on an early return from a failed ASSERT as well, so later tests don't inherit a folder
    // that is gone.
    const auto restore = qScopeGuard([] { qunsetenv("GNUPGHOME"); });
    // gpg complains about a home folder that others can access.
    QFile::setPermissions(gnupgHome.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Batch mode with an empty passphrase keeps gpg from asking for input, both here and when git
    // signs.
    ASSERT_EQ(QProcess::execute("gpg", {"--batch", "--quiet", "--passphrase", "", "--quick-gen-key",
                                        "Signer <signer@example.com>", "default", "default", "never"}),
              0);
    folders.makeRepository();
    // Three signed commits on top of the unsigned one that makeRepository() left: four rows,
    // newest first, with the unsigned one last.
    for (const QString name : {"a", "b", "c"}) {
        folders.writeFile("repo/" + name, name.toUtf8());
        folders.git({"add", "--", name}, "repo");
        folders.git({"-c", "user.signingkey=signer@example.com", "commit", "--quiet", "-S", "-m", name}, "repo");
    }
    // Writes one mark per row at the moment of a reload, 'v' with a signature result and '-'
    // without, then '|' to end that reload. Looking at the items after the load would show the
    // final state and miss the unverified rows.
    struct SignatureRecorder : VLHistoryItemControllerDelegate {
        void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override
        {
            for (const VLHistoryCommitItem& item : controller.items())
                marks += item.commit().gpgSignature() ? 'v' : '-';
            marks += '|';
        }
        QString marks;
    } recorder;
    VLHistoryItemController controller(makeRecord("repo"));
    controller.setDelegate(&recorder);
    controller.setPageSize(2);
    VLHistoryItemLoadingConfiguration configuration;
    configuration.options.verifiesGPGSignatures = true;
    configuration.groupingType = 1;
    controller.setConfiguration(configuration);
    controller.reloadItems();
    waitForLoad(controller);
    // Shown before gpg ran, then replaced once by the verified rows, regrouped from the start.
    EXPECT_EQ(recorder.marks, "--|vv|");
    EXPECT_EQ(controller.dateGroupItems().size(), 1);
    // One group row and the two commits of the first page. After the second page it is one group
    // and four commits, hence five.
    EXPECT_EQ(controller.rowCount(), 3);
    // The setting has to survive the unverified first showing, since the next page is loaded with
    // it.
    ASSERT_TRUE(controller.configuration().options.verifiesGPGSignatures);
    controller.loadMoreItems();
    waitForLoad(controller);
    ASSERT_EQ(controller.items().size(), 4);
    for (qsizetype index = 0; index < 3; ++index)
        EXPECT_TRUE(controller.items()[index].commit().gpgSignature()->isGoodSignature());
    EXPECT_EQ(controller.items()[3].commit().gpgSignature()->status(), VLGPGSignature::Status::NoSignature)
        << "the unsigned first commit, checked on its later page";
    // Unchanged, so the second page did not cause a reload: its rows were added with their
    // signatures already checked.
    EXPECT_EQ(recorder.marks, "--|vv|");
    EXPECT_EQ(controller.rowCount(), 5);
}

TEST_F(HistoryListTest, aListThatLoadsAheadTakesInTheWholeHistoryUnasked)
{
    makeHistory(350);
    VLHistoryItemController controller(repository);
    RecordingDelegate delegate;
    controller.setDelegate(&delegate);
    controller.setPageSize(10);
    controller.setLoadsAhead(true);
    controller.reloadItems();
    // isLoading() has to stay true from page to page. If it turned false between two of them, this
    // wait would end early and the list would be incomplete.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));
    EXPECT_FALSE(controller.hasAdditionalCommits());
    EXPECT_EQ(hashesOf(controller), gitHashes({"--date-order"}));
    EXPECT_EQ(delegate.reloads, 1);
    EXPECT_FALSE(delegate.inserts.isEmpty());
    qsizetype next = 10; // after the first page
    // The size of an insert is left open; what counts is that it begins where the rows so far end.
    // If the first insert is (10, 10), the next has to start at 20, without a gap or an overlap.
    for (const auto& [first, count] : delegate.inserts) {
        EXPECT_EQ(first, next) << "pages follow each other";
        next = first + count;
    }
}

// Rows as git lists them without sorting: a tip older than its sibling's child comes after their
// common parent. "main" (three commits on "base") and "skewed" (one commit dated before "base").
TEST_F(HistoryListTest, git_sOwnWalkShowsFirstWithoutACommitGraphAndTheSortedRowsThatAreTheSameStay)
{
    // Counted from 1500000000, base is at 100, the three main commits at 300, 400 and 500, and
    // skewed at 5. Going by date alone gives main 4, 3, 2, base, skewed. Date order may not list a
    // parent before its child, so it gives main 4, 3, 2, skewed, base.
    QByteArray stream = makeFastImportCommit("refs/heads/main", 1, 1500000100, "base");
    for (int mark = 2; mark <= 4; ++mark)
        stream += makeFastImportCommit("refs/heads/main", mark, 1500000100 + 100 * mark, "main " + QByteArray::number(mark),
                                       mark - 1);
    stream += makeFastImportCommit("refs/heads/skewed", 5, 1500000005, "skewed", 1);
    folders.makeRepositoryFromFastImport(stream);
    repository = makeRecord("repo");
    const QStringList walkOrder = gitHashes({});
    const QStringList sortedOrder = gitHashes({"--date-order"});
    // The expectations below need exactly this shape: three equal rows and then a difference. If
    // git listed the commits in another way, the test stops here.
    ASSERT_EQ(walkOrder.mid(0, 3), sortedOrder.mid(0, 3));
    ASSERT_NE(walkOrder, sortedOrder);

    // A git that holds the sorted log until the test lets it go.
    const HeldGitLog sortedLog(folders.path(""), QStringLiteral("--date-order"));

    // Both passes use one repository and the commit-graph file stays once written, so the pass
    // without it has to come first.
    for (const bool hasCommitGraph : {false, true}) {
        SCOPED_TRACE(hasCommitGraph ? "with a commit-graph file" : "without");
        sortedLog.reset();
        if (hasCommitGraph)
            folders.git({"commit-graph", "write", "--reachable"}, "repo");
        VLHistoryItemController controller(repository);
        RecordingDelegate delegate;
        controller.setDelegate(&delegate);
        controller.setShowsWalkFirst(true);
        controller.reloadItems();
        // From here on the sorted log is known to be waiting, so rows that appear before the
        // release can't have come from it.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return sortedLog.hasHeld(); }));
        if (hasCommitGraph) {
            // git sorts as it walks: there is nothing to show before its answer.
            pumpMainQueueUntil([] { return false; }, 300);
            // The condition above is never true, so the pump runs out its limit of 300 and gives a
            // walk shown by mistake time to arrive.
            EXPECT_EQ(delegate.reloads, 0);
        } else {
            ASSERT_TRUE(pumpMainQueueUntil([&] { return delegate.reloads == 1; }));
            EXPECT_EQ(hashesOf(controller), walkOrder);
            EXPECT_TRUE(controller.isLoading()) << "the sorted answer is still to come";
        }
        sortedLog.release();
        waitForLoad(controller);
        EXPECT_EQ(hashesOf(controller), sortedOrder);
        // One reload in both passes. With the file it is the sorted answer itself; without it, it
        // is the walk, and the sorted answer arrives as a settle: rows 0 to 2 are equal, row 3 is
        // the first to differ, and five rows were shown before, hence (3, 5).
        EXPECT_EQ(delegate.reloads, 1);
        // The three rows above the skewed commit stay; those from it on change.
        EXPECT_EQ(delegate.settles, hasCommitGraph ? (QList<std::pair<qsizetype, qsizetype>>{})
                                                   : (QList<std::pair<qsizetype, qsizetype>>{{3, 5}}));
    }
}
