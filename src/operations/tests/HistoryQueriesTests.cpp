/*
 * Tests the history manager's queries against real repositories: commits, counts, changesets,
 * diffs, trees, blobs, signatures, ancestry and saved patches. Most tests build the same small
 * history and take the expected answer from git itself, then compare it with the blocking form of
 * a query and often with the handler form too. Handlers run on worker threads, so the tests pump
 * the main queue until the answers are in. Bad revisions, among them names that look like options,
 * must end in an error and leave no file behind.
 */
#include "Error.h"
#include "GitRunner.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "RepositoryManagerFixture.h"
#include "VLGitChangeset.h"
#include "VLGitCommitCache.h"
#include "VLGitCommitHelpers.h"
#include "VLGitDiffOptions.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRevisionRange.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <mutex>

namespace {

// Supplies a repository with a small known graph and the means to compare the manager with git.
// The repository and manager members stay null until makeHistory() has run, so a test that uses
// them calls it first.
class HistoryQueriesTest : public RepositoryManagerFixture {
protected:
    // main: a - b - m (merge of topic c) - d, tag v1 on b; files "a b.txt" and "-rf".
    void makeHistory()
    {
        // This makes the first commit, the "a" of the drawing, which has the subject "Initial
        // commit" and brings in README.md.
        folders.makeRepository();
        commit("a b.txt", "one", "b");
        folders.git({"tag", "v1"}, "repo");
        folders.git({"checkout", "--quiet", "-b", "topic"}, "repo");
        commit("-rf", "two", "c");
        folders.git({"checkout", "--quiet", "main"}, "repo");
        // Main has not moved since topic branched off, so git would fast-forward here without
        // --no-ff and there would be no merge commit m.
        folders.git({"merge", "--quiet", "--no-ff", "-m", "m", "topic"}, "repo");
        commit("a b.txt", "three", "d");
        repository = makeRecord("repo");
        manager = VLGitHistoryManager::managerWithRepository(repository);
    }
    // The contents must differ from what the file last held, or git finds nothing to commit. The
    // "--" lets "-rf" pass as a file name.
    void commit(const QString& file, const QByteArray& contents, const QString& message) const
    {
        folders.writeFile("repo/" + file, contents);
        folders.git({"add", "--", file}, "repo");
        folders.git({"commit", "--quiet", "-m", message}, "repo");
    }
    // Git runs through a wrapper that notes each run in "runs.log" and runs `git log` through the
    // shell lines given ("$git" is the real one); until the returned guard goes.
    auto wrapGitLog(const QByteArray& logLines)
    {
        const QString wrapper = folders.path("git-wrapper");
        // The arguments are padded with spaces so that "log" matches as a whole word at any
        // position. Lines for a log that do not exit fall through to the last line, where the real
        // git takes the wrapper's place; lines that exit themselves prevent that second run.
        folders.writeFile("git-wrapper", "#!/bin/sh\ngit='" + QStandardPaths::findExecutable("git").toUtf8() +
                                             "'\necho \"$*\" >> '" + folders.path("runs.log").toUtf8() +
                                             "'\ncase \" $* \" in *\" log \"*)\n" + logLines +
                                             ";;\nesac\nexec \"$git\" \"$@\"\n");
        QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
        const GitRunner::Settings settings = GitRunner::settings();
        GitRunner::updateSettings([&](GitRunner::Settings& changed) { changed.executablePath = wrapper; });
        // The guard holds a copy of the settings from before the change. The caller must keep it
        // in a variable, since dropping it at once would put the real git back before the first
        // query.
        return qScopeGuard([settings] { GitRunner::setSettings(settings); });
    }
    // Gives the hashes in git's own order, so comparisons cover the order as well as the set.
    // These runs bypass the wrapper and do not show up in its run log.
    QStringList gitHashes(QStringList arguments) const
    {
        arguments.prepend("--format=%H");
        arguments.prepend("log");
        return QString::fromUtf8(folders.git(arguments, "repo")).split('\n', Qt::SkipEmptyParts);
    }

    std::shared_ptr<VLGitRepository> repository;
    std::shared_ptr<VLGitHistoryManager> manager;
};

// Runs the asynchronous form of a query and waits for its handler, which runs on a worker thread.
template <typename Result>
std::pair<Result, ErrorPtr>
answerOf(const std::function<void(std::function<void(const Result&, const ErrorPtr&)>)>& query)
{
    std::atomic<bool> answered = false;
    std::pair<Result, ErrorPtr> answer;
    query([&](const Result& result, const ErrorPtr& error) {
        // The answer is stored before the atomic flag is set, so the waiting thread sees the
        // complete pair once it sees the flag.
        answer = {result, error};
        answered = true;
    });
    // Running out of time is recorded as a test failure, and the caller then gets an empty pair.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return answered.load(); }));
    return answer;
}

QStringList hashesOf(const QList<VLGitCommit>& commits)
{
    QStringList hashes;
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    return hashes;
}

} // namespace

TEST_F(HistoryQueriesTest, commitsHashesAndCountsAnswerAsGitLogDoes)
{
    makeHistory();
    // Each row states one query twice: as the manager takes it, in its separate fields, and as
    // plain arguments to git log.
    struct Case {
        QStringList revisions;
        QStringList paths;
        VLGitLogSortOptions sort;
        bool firstParent;
        QStringList gitArguments;
    };
    const QList<Case> cases{
        {{"--branches", "--remotes", "--tags"}, {}, 0, false, {"--branches", "--remotes", "--tags"}},
        {{"main"}, {}, VLGitLogSortTopological, false, {"--topo-order", "main"}},
        {{"main"}, {}, VLGitLogSortTopological | VLGitLogSortByDate, false, {"--date-order", "main"}},
        {{"main"}, {}, 0, true, {"--first-parent", "main"}},
        {{"v1..main"}, {}, 0, false, {"v1..main"}},
        {{"main"}, {"a b.txt"}, 0, false, {"main", "--", "a b.txt"}},
        {{"main"}, {"-rf"}, 0, false, {"main", "--", "-rf"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.gitArguments.join(' ').toStdString());
        VLGitLogOptions options;
        options.sortOptions = test.sort;
        options.showsFirstParentOnly = test.firstParent;
        // For "v1..main" these are the three commits c, m and d, and the count query must then
        // answer 3. With only first parents followed from main they are d, m, b and a.
        const QStringList expected = gitHashes(test.gitArguments);
        ErrorPtr error;
        const auto commits = manager->loadCommitsForRevisions(test.revisions, test.paths, options, &error);
        // The message after an assertion is built only when the assertion fails, so the error is
        // not dereferenced on success.
        ASSERT_TRUE(commits) << error->debugDescription().toStdString();
        EXPECT_EQ(hashesOf(*commits), expected);
        EXPECT_EQ(manager->loadCommitHashesForRevisions(test.revisions, test.paths, options, &error),
                  expected);
        EXPECT_EQ(manager->countCommitsForRevisions(test.revisions, test.paths, options, &error),
                  quint64(expected.size()));
        // Git's output knows nothing of repository IDs; the manager has to stamp each commit with
        // the ID of its own record.
        for (const VLGitCommit& commit : *commits)
            EXPECT_EQ(commit.repositoryID(), repository->objectID());
    }
    // A range object from v1 to main must mean the same as the text "v1..main", also when no
    // options are given.
    EXPECT_EQ(manager->loadCommitHashesForRevisionRange(VLGitRevisionRange("v1", "main"), {}, std::nullopt,
                                                        nullptr),
              gitHashes({"v1..main"}));
}

// Git runs through a wrapper that notes each run and holds every log until the gate file exists,
// so that the loads below are all asked for while the first one still runs.
TEST_F(HistoryQueriesTest, aCommitLoadAskedAgainWhileItRunsWaitsForItsAnswerInsteadOfRunningGitAgain)
{
    makeHistory();
    const QString runs = folders.path("runs.log");
    const QString gate = folders.path("gate");
    const auto restore = wrapGitLog("  while [ ! -e '" + gate.toUtf8() + "' ]; do sleep 0.01; done");
    // Counts the noted runs that have "log" as a word between other arguments, so other git
    // commands the manager may run do not disturb the count.
    const auto logRuns = [&] {
        QFile file(runs);
        file.open(QIODevice::ReadOnly);
        const QList<QByteArray> lines = file.readAll().split('\n');
        return std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray& line) { return line.contains(" log "); });
    };

    std::atomic<int> answered = 0;
    QList<QStringList> answers(3);
    // Each load writes to its own slot and then raises the shared counter; the test looks at a
    // slot only after the counter has reached the expected number.
    const auto load = [&](const QString& range, qsizetype slot) {
        manager->loadCommitsForRevisions({range}, {}, std::nullopt,
                                         [&, slot](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                                             EXPECT_FALSE(error);
                                             answers[slot] = hashesOf(commits);
                                             ++answered;
                                         });
    };
    // The first two loads ask for the same range and must share one git run. The third has another
    // range and needs its own, which makes two log runs for three answers.
    load("v1..main", 0);
    load("v1..main", 1);
    load("v1..topic", 2);
    // Only now can the held logs go on, after all three loads have been requested.
    folders.writeFile("gate", "");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return answered == 3; }));
    EXPECT_EQ(answers[0], gitHashes({"v1..main"}));
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], gitHashes({"v1..topic"}));
    EXPECT_EQ(logRuns(), 2);

    // Once answered, the same query runs git again: what the repository holds may have changed.
    answered = 0;
    load("v1..main", 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return answered == 1; }));
    EXPECT_EQ(answers[0], gitHashes({"v1..main"}));
    // The two runs from before plus a new one: the finished load is not reused.
    EXPECT_EQ(logRuns(), 3);
}

// The wrapper holds `git log` open after git printed everything, so that what reaches the commit
// handlers before it ends can only have come as git printed it.
TEST_F(HistoryQueriesTest, aCommitLoadHandsOverEachCommitAsGitPrintsItAlsoToAHandlerFiledWhileItRuns)
{
    makeHistory();
    const QString gate = folders.path("gate");
    // The wrapper runs git itself here, keeps its exit status and leaves with it after the wait.
    // Without that exit it would go on to its last line and print the whole log a second time.
    const auto restore = wrapGitLog("  \"$git\" \"$@\"; status=$?\n  while [ ! -e '" + gate.toUtf8() +
                                    "' ]; do sleep 0.01; done; exit $status");
    const QStringList expected = gitHashes({"v1..main"});
    ASSERT_EQ(expected.size(), 3);
    // Guards the three lists, which handlers fill on worker threads while the main thread reads
    // the number of streamed commits.
    std::mutex mutex;
    QList<QStringList> streamed(2);
    std::atomic<bool> streamedOnMainThread = false;
    std::atomic<int> answered = 0;
    QList<QStringList> answers(2);
    // The -1 marks a slot whose answer has not come, so it cannot be confused with an answer that
    // came before any commit.
    QList<qsizetype> streamedBeforeAnswer(2, -1);
    const auto load = [&](qsizetype slot) {
        manager->loadCommitsForRevisions(
            {"v1..main"}, {}, std::nullopt,
            [&, slot](const VLGitCommit& commit) {
                // Only noted here and checked at the end, since the commit handler is called once
                // for each commit.
                if (MainQueue::isMainThread())
                    streamedOnMainThread = true;
                const std::lock_guard lock(mutex);
                streamed[slot].append(commit.commitHash());
            },
            [&, slot](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                EXPECT_FALSE(error);
                const std::lock_guard lock(mutex);
                answers[slot] = hashesOf(commits);
                // Taken at the moment of the answer, this count shows whether every commit had
                // been handed over before the final list arrived.
                streamedBeforeAnswer[slot] = streamed[slot].size();
                ++answered;
            });
    };
    const auto streamedCount = [&](qsizetype slot) {
        const std::lock_guard lock(mutex);
        return streamed[slot].size();
    };
    load(0);
    // The gate is still closed and git log has not ended, so the three commits can have come only
    // from its output as it was read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return streamedCount(0) == expected.size(); }));
    EXPECT_EQ(answered, 0);
    // This load joins when git has already printed everything. It must still be given the commits
    // it missed, in the same order and ahead of its answer.
    load(1);
    folders.writeFile("gate", "");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return answered == 2; }));
    for (qsizetype slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(streamed[slot], expected);
        EXPECT_EQ(streamedBeforeAnswer[slot], expected.size());
        EXPECT_EQ(answers[slot], expected);
    }
    EXPECT_FALSE(streamedOnMainThread);
}

TEST_F(HistoryQueriesTest, oneCommitCarriesItsFieldsRefsAndParents)
{
    makeHistory();
    ErrorPtr error;
    // The tip of main is d, so main~1 is the merge m.
    const auto merge = manager->loadCommitForRevision("main~1", false, &error);
    ASSERT_TRUE(merge) << error->debugDescription().toStdString();
    EXPECT_TRUE(merge->isMergeCommit());
    EXPECT_EQ(merge->subject(), "m");
    // The order of the parents matters: the first is b, where main stood, and the second is c, the
    // tip of topic.
    EXPECT_EQ(merge->parentCommitHashes(),
              QString::fromUtf8(folders.git({"rev-parse", "main~1^1", "main~1^2"}, "repo"))
                  .split('\n', Qt::SkipEmptyParts));
    const auto tagged = manager->loadCommitForRevision("v1", false, &error);
    ASSERT_TRUE(tagged);
    QStringList refs;
    for (const VLGitCommitRefDecorator& ref : tagged->refs())
        refs.append(QString::number(int(ref.refType())) + ":" + ref.refName());
    // Each ref is written as the number of its type and its name. Commit b carries only the tag,
    // whose type has the number 2.
    EXPECT_EQ(refs, QStringList{"2:v1"});
    const auto head = manager->loadCommitForRevision("HEAD", false, &error);
    ASSERT_TRUE(head);
    // HEAD precedes the other refs on the commit and counts as a branch.
    EXPECT_EQ(head->refs().first().refName(), "HEAD");
    EXPECT_EQ(head->refs().first().refType(), VLGitCommitRefDecorator::RefType::Branch);
    EXPECT_EQ(head->author().name(), std::optional<QString>("Test Author"));
    // The load did not ask for verification, so there is no signature object at all, not even one
    // that says "no signature".
    EXPECT_FALSE(head->gpgSignature());
}

TEST_F(HistoryQueriesTest, cherryPickAndRevertApplyTheCommitsOfTheListOldestFirst)
{
    makeHistory();
    const auto commits = manager->loadCommitsForRevisions({"main"}, {}, VLGitLogOptions(), nullptr);
    ASSERT_TRUE(commits && commits->size() >= 3);
    // Log lists put the newest commit first, so index 2 is the oldest of these three and has to
    // come first in both reversed lists.
    const QList<VLGitCommit> listed = commits->mid(0, 3);
    const QStringList expected{listed[2].commitHash(), listed[1].commitHash(), listed[0].commitHash()};
    EXPECT_EQ(VLGitCommitHelpers::reversedRevisionsForCherryPickFromCommits(listed), expected);
    EXPECT_EQ(VLGitCommitHelpers::reversedRevisionsForRevertFromCommits(listed), expected);
    // The main context's record of the commit's folder stamps it; operations do this on their worker.
    const GitRunner::MainThreadPermission gitOnThisThread;
    const VLGitCommit found = VLGitCommitHelpers::commitFromGitCommit(
        listed[0].gitCommit(), ZODivRepository::repositoryWithPath(folders.path("repo")));
    EXPECT_EQ(found.repositoryID(), repository->objectID());
    // No record exists for the folder "elsewhere", so there is no repository ID to stamp and the
    // result is a null commit.
    EXPECT_TRUE(VLGitCommitHelpers::commitFromGitCommit(
                    listed[0].gitCommit(), ZODivRepository::repositoryWithPath(folders.path("elsewhere")))
                    .isNull());
}

TEST_F(HistoryQueriesTest, aCommitsChangesetListsItsFilesWithTheirLineCounts)
{
    makeHistory();
    folders.git({"mv", "a b.txt", "renamed.txt"}, "repo");
    folders.writeFile("repo/new.txt", "1\n2\n");
    folders.git({"add", "new.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "rename and add"}, "repo");
    ErrorPtr error;
    const auto changeset = manager->loadChangesetForRevision("HEAD", {}, nullptr, &error);
    ASSERT_TRUE(changeset) << error->debugDescription().toStdString();
    QStringList entries;
    // One line per file: status number, new path, old path or "-", then added and deleted lines.
    for (const VLGitChangesetEntry& entry : changeset->entries())
        entries.append(QStringLiteral("%1 %2<-%3 +%4 -%5")
                           .arg(int(entry.fileStatus))
                           .arg(entry.filePath, entry.oldFilePath.value_or("-"))
                           .arg(entry.linesAdded)
                           .arg(entry.linesDeleted));
    // Status 4 is an added file and 7 a renamed one. The rename is a single entry with its old
    // path, and as the contents did not change it counts no lines; new.txt has two lines and so
    // shows +2.
    EXPECT_EQ(entries, (QStringList{"4 new.txt<-- +2 -0", "7 renamed.txt<-a b.txt +0 -0"}));
    EXPECT_EQ(changeset->totalFilesChanged(), 2u);
    EXPECT_EQ(changeset->repositoryID(), repository->objectID());
    // The error must be set along with the empty result, since the result alone does not say what
    // went wrong.
    EXPECT_FALSE(manager->loadChangesetForRevision("no-such", {}, nullptr, &error));
    EXPECT_TRUE(error);
}

TEST_F(HistoryQueriesTest, comparisonsListTheFilesBetweenTwoTreesAndARangeOnlyThoseOfItsEnd)
{
    makeHistory();
    // Side starts at the tip of main, and each branch then gains one file of its own, so the two
    // have split with d as their merge base.
    folders.git({"checkout", "--quiet", "-b", "side"}, "repo");
    folders.writeFile("repo/side.txt", "s\n");
    folders.commitAll("repo", "side");
    // The "-" goes back to the branch checked out before, which is main.
    folders.git({"checkout", "--quiet", "-"}, "repo");
    folders.writeFile("repo/main.txt", "m\nn\n");
    folders.commitAll("repo", "main");
    const auto paths = [](const std::shared_ptr<VLGitChangeset>& changeset) {
        QStringList listed;
        if (changeset)
            for (const VLGitChangesetEntry& entry : changeset->entries())
                listed.append(QStringLiteral("%1 +%2").arg(entry.filePath).arg(entry.linesAdded));
        return listed;
    };
    ErrorPtr error;
    // From side to main: side's file goes, main's comes.
    const auto compared = manager->changesetByComparingRevision("side", "HEAD", {}, nullptr, &error);
    // Comparing two trees shows both differences: main.txt adds two lines, while side.txt is
    // deleted and so adds none.
    EXPECT_EQ(paths(compared), (QStringList{"main.txt +2", "side.txt +0"}));
    const auto range = manager->loadChangesetForRevisionRange(VLGitRevisionRange("side", "HEAD"), {}, nullptr, &error);
    // A range starts at the merge base d, so the file that only side has does not appear.
    EXPECT_EQ(paths(range), QStringList{"main.txt +2"});
    EXPECT_EQ(range->repositoryID(), repository->objectID());
    // If this reached git as an option, git would write its output to a file "x", which is what
    // the last check looks for.
    EXPECT_FALSE(manager->changesetByComparingRevision("--output=x", "HEAD", {}, nullptr, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryQueriesTest, aRevisionThatNamesNoCommitFailsAndNeverActsAsAnOption)
{
    makeHistory();
    // The first is a valid range that contains no commit, the second would make git create a file
    // if it were taken as an option, and the third does not exist. All must fail with an error of
    // the git domain.
    for (const QString& revision : {QStringLiteral("main..main"), QStringLiteral("--output=written"),
                                    QStringLiteral("no-such-branch")}) {
        SCOPED_TRACE(revision.toStdString());
        ErrorPtr error;
        EXPECT_FALSE(manager->loadCommitForRevision(revision, false, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
    }
    // A relative output path could end up in the repository or in the folder above it, so both are
    // checked.
    EXPECT_FALSE(QFile::exists(folders.path("repo/written")));
    EXPECT_FALSE(QFile::exists(folders.path("written")));
}

TEST_F(HistoryQueriesTest, existenceAcceptsOnlyHashesOfCommits)
{
    makeHistory();
    const QString head = gitHashes({"-1"}).first();
    // An abbreviation of digits only reads the same in capitals, and then it is still a hash.
    const QString upperAbbreviation = head.left(8).toUpper();
    // An abbreviation such as 1a2b3c4d changes to 1A2B3C4D and must be refused, while 12345678
    // stays the same and must be accepted. The names main and HEAD do lead to a commit but are no
    // hashes.
    const QList<std::pair<QString, bool>> cases{{head, true},
                                                {head.left(8), true},
                                                {upperAbbreviation, upperAbbreviation == head.left(8)},
                                                {"main", false},
                                                {"HEAD", false}};
    for (const auto& [revision, exists] : cases) {
        SCOPED_TRACE(revision.toStdString());
        // If the query fails and gives no answer, value_or() supplies the opposite of what is
        // expected, so a failure cannot pass for either a yes or a no.
        EXPECT_EQ(manager->existsCommitWithRevision(revision, nullptr).value_or(!exists), exists);
    }
}

TEST_F(HistoryQueriesTest, treeListingsComeFromTheManagersCacheOnceLoaded)
{
    makeHistory();
    const QString head = gitHashes({"-1"}).first();
    ErrorPtr error;
    // The listing is asked for by commit hash. A hash always names the same tree, which is what
    // allows the answer to be kept.
    const auto top = manager->loadTreeEntriesForCommitHash(head, std::nullopt, false, &error);
    ASSERT_TRUE(top) << error->debugDescription().toStdString();
    QStringList paths;
    for (const VLGitTreeEntry& entry : *top)
        paths.append(entry.filePath());
    // The order is git's own, by bytes, which puts "-" before capitals and capitals before small
    // letters.
    EXPECT_EQ(paths, (QStringList{"-rf", "README.md", "a b.txt"}));

    // A cached listing answers before the call returns, even once git could no longer list it.
    QDir(folders.path("repo/.git/objects")).removeRecursively();
    // A plain bool is enough, because the handler must run inside the call itself and no queue is
    // pumped before the check.
    bool answered = false;
    manager->loadTreeEntriesForCommitHash(head, std::nullopt, false,
                                          [&](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
                                              answered = true;
                                              EXPECT_FALSE(error);
                                              EXPECT_EQ(entries.size(), 3);
                                          });
    EXPECT_TRUE(answered);
    // A listing of another depth is a key of its own.
    EXPECT_FALSE(manager->loadTreeEntriesForCommitHash(head, std::nullopt, true, &error));
}

TEST_F(HistoryQueriesTest, fileListingsNameNoFoldersAndAreCachedApartFromTreeListings)
{
    makeHistory();
    // Without a folder in the commit, the file listing and the tree listing would be the same and
    // could not be told apart.
    commit("dir/inner.txt", "four", "e");
    const QString head = gitHashes({"-1"}).first();
    const auto pathsOf = [](const QList<VLGitTreeEntry>& entries) {
        QStringList paths;
        for (const VLGitTreeEntry& entry : entries)
            paths.append(entry.filePath());
        return paths;
    };
    const QStringList files{"-rf", "README.md", "a b.txt", "dir/inner.txt"};
    // The deep tree listing names the folder as an entry of its own, just ahead of the file in it;
    // the file listing leaves it out.
    const QStringList tree{"-rf", "README.md", "a b.txt", "dir", "dir/inner.txt"};
    ErrorPtr error;
    const auto listedFiles = manager->loadFileEntriesForCommitHash(head, &error);
    ASSERT_TRUE(listedFiles) << error->debugDescription().toStdString();
    EXPECT_EQ(pathsOf(*listedFiles), files);
    const auto listedTree = manager->loadTreeEntriesForCommitHash(head, std::nullopt, true, &error);
    ASSERT_TRUE(listedTree);
    EXPECT_EQ(pathsOf(*listedTree), tree);

    // Each answers from its own cache entry once git could no longer list either.
    QDir(folders.path("repo/.git/objects")).removeRecursively();
    QStringList answered;
    // The handler has to run before the call returns, as nothing here waits for it. If it did not,
    // the list would still be empty at the next check.
    manager->loadFileEntriesForCommitHash(
        head, [&](const QList<VLGitTreeEntry>& entries, const ErrorPtr&) { answered = pathsOf(entries); });
    EXPECT_EQ(answered, files);
    // A failed load turns into an empty list, which then shows up as a mismatch instead of a read
    // from an empty optional.
    EXPECT_EQ(pathsOf(manager->loadTreeEntriesForCommitHash(head, std::nullopt, true, &error)
                          .value_or(QList<VLGitTreeEntry>())),
              tree);
}

TEST_F(HistoryQueriesTest, signaturesAreVerifiedByGpgAndCachedPerRepository)
{
    // A key ring of its own keeps the test key out of the user's. Git and gpg started from this
    // process inherit GNUPGHOME.
    QTemporaryDir gnupgHome;
    qputenv("GNUPGHOME", gnupgHome.path().toUtf8());
    const auto restore = qScopeGuard([] { qunsetenv("GNUPGHOME"); });
    // Gpg warns about a home folder that other users can access.
    QFile::setPermissions(gnupgHome.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The empty passphrase and --batch let gpg make the key and later sign with it without asking
    // anyone.
    ASSERT_EQ(QProcess::execute("gpg", {"--batch", "--quiet", "--passphrase", "", "--quick-gen-key",
                                        "Signer <signer@example.com>", "default", "default", "never"}),
              0);
    folders.makeRepository();
    folders.writeFile("repo/signed.txt", "signed");
    folders.git({"add", "signed.txt"}, "repo");
    // The signing key is set for this one command only, so the first commit and the later one stay
    // unsigned.
    folders.git({"-c", "user.signingkey=signer@example.com", "commit", "--quiet", "-S", "-m", "signed"},
                "repo");
    // The clone holds the same commit under the same hash but has a record of its own, which lets
    // the test tell a cache per repository from one keyed by hash alone.
    folders.git({"clone", "--quiet", folders.path("repo"), folders.path("clone")});
    const auto repository = makeRecord("repo");
    const auto clone = makeRecord("clone");
    const auto manager = VLGitHistoryManager::managerWithRepository(repository);

    const auto signedCommit = manager->loadCommitForRevision("HEAD", true, nullptr);
    ASSERT_TRUE(signedCommit && signedCommit->gpgSignature());
    EXPECT_TRUE(signedCommit->gpgSignature()->isGoodSignature());
    EXPECT_EQ(signedCommit->gpgSignature()->email(), std::optional<QString>("signer@example.com"));
    EXPECT_EQ(signedCommit->gpgSignature()->username(), std::optional<QString>("Signer"));
    // A load with verification gives even an unsigned commit a signature object, with the status
    // that says there is none.
    const auto unsignedCommit = manager->loadCommitForRevision("HEAD~1", true, nullptr);
    ASSERT_TRUE(unsignedCommit && unsignedCommit->gpgSignature());
    EXPECT_EQ(unsignedCommit->gpgSignature()->status(), VLGPGSignature::Status::NoSignature);

    // A later load without verification takes the verified copy's signature, of this repository
    // only, and the refs as they are now: a commit made since has taken main and HEAD.
    EXPECT_TRUE(manager->loadCommitForRevision("HEAD", false, nullptr)->gpgSignature());
    folders.git({"commit", "--quiet", "--allow-empty", "-m", "after"}, "repo");
    // Loaded by hash, because HEAD now names the commit made after it. The signature comes from
    // the earlier verified load, while the refs must be read anew.
    const auto signedLater = manager->loadCommitForRevision(signedCommit->commitHash(), false, nullptr);
    ASSERT_TRUE(signedLater && signedLater->gpgSignature());
    EXPECT_TRUE(signedLater->gpgSignature()->isGoodSignature());
    EXPECT_TRUE(signedLater->refs().isEmpty()) << signedLater->refs().first().refName().toStdString();
    const auto cloneManager = VLGitHistoryManager::managerWithRepository(clone);
    // The clone never asked for verification, so the signature known for the first repository must
    // not appear here.
    EXPECT_FALSE(cloneManager->loadCommitForRevision("HEAD", false, nullptr)->gpgSignature());

    // Without the key the signature cannot be checked.
    QDir(gnupgHome.path()).removeRecursively();
    // The key is gone but an empty home folder is there, so gpg can start and then finds no key
    // for the signature.
    QDir().mkpath(gnupgHome.path());
    // The clone is asked because no verified copy of the commit has been loaded through it so far.
    const auto unknownKey = cloneManager->loadCommitForRevision("HEAD", true, nullptr);
    ASSERT_TRUE(unknownKey && unknownKey->gpgSignature());
    // A signature whose key is missing is still a signature, so the status is neither "none" nor
    // good.
    EXPECT_EQ(unknownKey->gpgSignature()->status(), VLGPGSignature::Status::CannotBeChecked);
    EXPECT_FALSE(unknownKey->gpgSignature()->isGoodSignature());
}

TEST_F(HistoryQueriesTest, ancestryAnswersAsMergeBaseAndAFailureIsNeverANo)
{
    makeHistory();
    // The new root shares no history with main, which gives a pair of commits that both exist and
    // are not related at all.
    folders.git({"checkout", "--quiet", "--orphan", "lone"}, "repo");
    folders.commitAll("repo", "unrelated root");
    folders.git({"checkout", "--quiet", "main"}, "repo");
    // Both directions are asked for some pairs. Topic is an ancestor of main through the merge,
    // but not the reverse, and a commit counts as its own ancestor.
    const QList<std::pair<QString, QString>> answered{
        {"main~2", "main"}, {"main", "main~2"}, {"main", "main"}, {"topic", "main"},
        {"main", "topic"},  {"lone", "main"},   {"v1", "topic"},
    };
    for (const auto& [ancestor, revision] : answered) {
        SCOPED_TRACE((ancestor + " of " + revision).toStdString());
        const int status = folders.gitStatus({"merge-base", "--is-ancestor", ancestor, revision}, "repo");
        // Git answers 0 for yes and 1 for no; any other status would mean that the row itself is
        // not a proper question.
        ASSERT_TRUE(status == 0 || status == 1);
        ErrorPtr error;
        // The optional is compared as a whole, so a missing answer does not pass for a no.
        EXPECT_EQ(manager->revisionIsAncestor(ancestor, revision, &error), std::optional<bool>(status == 0));
        EXPECT_FALSE(error);
        const auto [isAncestor, asyncError] = answerOf<bool>([&](auto handler) {
            manager->revisionIsAncestor(ancestor, revision, std::move(handler));
        });
        EXPECT_EQ(isAncestor, status == 0);
        EXPECT_FALSE(asyncError);
    }
    // The last row names an object that exists but is a tree, so it must fail just like a name
    // that is unknown.
    for (const auto& [ancestor, revision] : QList<std::pair<QString, QString>>{
             {"no-such", "main"}, {"main", "no-such"}, {"--output=x", "main"}, {"main^{tree}", "main"}}) {
        SCOPED_TRACE((ancestor + " of " + revision).toStdString());
        ErrorPtr error;
        EXPECT_FALSE(manager->revisionIsAncestor(ancestor, revision, &error));
        ASSERT_TRUE(error);
        EXPECT_TRUE(VLGitErrors::isGitUnknownRevisionError(*error)) << error->debugDescription().toStdString();
        const auto [isAncestor, asyncError] = answerOf<bool>([&](auto handler) {
            manager->revisionIsAncestor(ancestor, revision, std::move(handler));
        });
        // In the handler form a failure also delivers false, so a caller has to look at the error
        // before it takes this for a no.
        EXPECT_FALSE(isAncestor);
        EXPECT_TRUE(asyncError);
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryQueriesTest, aSavedPatchIsWhatGitFormatPatchWritesAndAMergeOrBadRevisionSavesNothing)
{
    makeHistory();
    // The commit without parents is the first one. Its patch has nothing to compare against, which
    // makes it a case of its own.
    const QString root = QString::fromUtf8(folders.git({"rev-list", "--max-parents=0", "main"}, "repo")).trimmed();
    QDir().mkpath(folders.path("patches"));
    const auto save = [&](const QString& revision, unsigned number, bool omitsPrefixes) {
        auto options = std::make_shared<VLGitDiffOptions>();
        options->omitsPrefixes = omitsPrefixes;
        return answerOf<QList<QUrl>>([&](auto handler) {
            // The call reports at once whether the save was started; the files and any error come
            // later through the handler.
            EXPECT_TRUE(manager->savePatchForRevision(revision, QUrl::fromLocalFile(folders.path("patches")), number,
                                                      options, std::move(handler)));
        });
    };
    struct Case {
        QString revision;
        unsigned number;
        bool omitsPrefixes;
        QString fileName;
    };
    // The name is the number padded to four digits followed by the subject with hyphens for
    // spaces: 7 and "Initial commit" give 0007-Initial-commit.patch.
    for (const Case& test : QList<Case>{{"main", 1, false, "0001-d.patch"},
                                        {root, 7, true, "0007-Initial-commit.patch"},
                                        {"topic", 2, false, "0002-c.patch"}}) {
        SCOPED_TRACE(test.revision.toStdString());
        const auto [files, error] = save(test.revision, test.number, test.omitsPrefixes);
        ASSERT_FALSE(error) << error->debugDescription().toStdString();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.first().fileName(), test.fileName);
        QFile file(files.first().toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList arguments{"format-patch", "-1", "--stdout"};
        if (test.omitsPrefixes)
            arguments.append("--no-prefix");
        // The saved file must match git's own patch byte for byte, with --no-prefix added when the
        // a/ and b/ prefixes are left out.
        EXPECT_EQ(file.readAll(), folders.git(arguments << test.revision, "repo"));
    }
    // Without a handler the patch is saved all the same.
    QDir().mkpath(folders.path("unanswered"));
    // This save goes to a folder of its own, so it cannot alter the listing of "patches" that is
    // taken next and compared at the end.
    EXPECT_TRUE(manager->savePatchForRevision("v1", QUrl::fromLocalFile(folders.path("unanswered")), 3, nullptr, {}));
    // With no handler to report the end, the appearance of the file is the only sign that the
    // patch was saved.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("unanswered/0003-b.patch")); }));
    // Taken before the failing saves, with hidden files included, so that a leftover temporary
    // file would also show as a difference.
    const QStringList written = QDir(folders.path("patches")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // A merge is refused for what it is, not as a name git would not take; a full hash is named
    // short enough for an alert's line.
    const QString merge = QString::fromUtf8(folders.git({"rev-parse", "main~1"}, "repo")).trimmed();
    // A short name appears in the message as it was given, while the full hash is cut to its first
    // ten characters.
    for (const auto& [revision, named] :
         {std::pair{QStringLiteral("main~1"), QStringLiteral("main~1")}, std::pair{merge, merge.left(10)}}) {
        const auto [mergeFiles, mergeError] = save(revision, 1, false);
        ASSERT_TRUE(mergeError);
        EXPECT_EQ(mergeError->localizedFailureReason().toStdString(),
                  QStringLiteral("“%1” is a merge commit, which has no patch of its own.")
                      .arg(named)
                      .toStdString());
    }
    for (const QString& revision : {QStringLiteral("main~1"), QStringLiteral("--output=x"), QStringLiteral("no-such")}) {
        SCOPED_TRACE(revision.toStdString());
        const auto [files, error] = save(revision, 1, false);
        EXPECT_TRUE(error);
        EXPECT_TRUE(files.isEmpty());
    }
    EXPECT_EQ(QDir(folders.path("patches")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), written);
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryQueriesTest, aBlobIsTheFilesStoredBytesAndAPathThatIsNoFileThereFails)
{
    makeHistory();
    // The length is passed because the bytes begin with a NUL, where a plain C string would end.
    // The bytes are not valid UTF-8 and contain a CRLF, so any conversion to text or of line ends
    // would change them.
    const QByteArray binary("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00", 11);
    folders.writeFile("repo/image.bin", binary);
    // The colon in the name is also what git puts between revision and path, and the space and
    // umlauts are characters git may quote when it prints paths.
    folders.writeFile(QString::fromUtf8("repo/dir/ü ß:1.txt"), "umlaut\n");
    folders.writeFile("repo/line\nbreak", "odd\n");
    folders.commitAll("repo", "odd names");
    // The index differs from HEAD: the empty revision reads it.
    folders.writeFile("repo/a b.txt", "staged\n");
    // Staged but not committed, so the index now holds other contents for this path than any
    // commit.
    folders.git({"add", "a b.txt"}, "repo");
    const QList<std::pair<QString, QString>> files{
        {"main", "a b.txt"}, {"", "a b.txt"},       {"main~2", "a b.txt"}, {"v1", "a b.txt"},
        {"topic", "-rf"},    {"main", "image.bin"}, {"main", QString::fromUtf8("dir/ü ß:1.txt")},
        {"main", "line\nbreak"},
    };
    for (const auto& [revision, path] : files) {
        SCOPED_TRACE((revision + ":" + path).toStdString());
        // In git's syntax ":0:" before a path names the staged version, which is what the manager
        // must return for an empty revision.
        const QByteArray expected = folders.git({"cat-file", "blob", (revision.isEmpty() ? ":0" : revision) + ":" + path}, "repo");
        ErrorPtr error;
        const auto blob = manager->loadBlobForRevision(revision, path, &error);
        ASSERT_TRUE(blob) << error->debugDescription().toStdString();
        EXPECT_EQ(blob->contents(), expected);
        // The blob carries the revision and path as they were asked for, not a resolved hash or a
        // quoted path.
        EXPECT_EQ(blob->filePath(), path);
        EXPECT_EQ(blob->revision(), revision);
        const auto [loaded, asyncError] = answerOf<VLGitBlob>([&](auto handler) {
            manager->loadBlobForRevision(revision, path, std::move(handler));
        });
        EXPECT_FALSE(asyncError);
        EXPECT_EQ(loaded.contents(), expected);
    }
    // Compared with the bytes written at the start, so this check does not depend on how git
    // prints them.
    EXPECT_EQ(manager->loadBlobForRevision("main", "image.bin", nullptr)->contents(), binary);

    // Absent at the revision, a folder, a revision that names no commit: each fails, never an empty file.
    const QList<std::pair<QString, QString>> failing{
        {"main~2", "image.bin"}, {"main", "nope.txt"}, {"", "nope.txt"},        {"main", "dir"},
        {"no-such", "a b.txt"},  {"--output=x", "a b.txt"}, {"main^{tree}", "a b.txt"},
    };
    // The odd names were committed on top of main, so main~2 is now the merge, which has no
    // image.bin. The "dir" row names a tree and the last revision is no commit, though both
    // objects exist.
    for (const auto& [revision, path] : failing) {
        SCOPED_TRACE((revision + ":" + path).toStdString());
        ErrorPtr error;
        EXPECT_FALSE(manager->loadBlobForRevision(revision, path, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
        const auto [loaded, asyncError] = answerOf<VLGitBlob>([&](auto handler) {
            manager->loadBlobForRevision(revision, path, std::move(handler));
        });
        EXPECT_TRUE(asyncError);
        // The handler gets an empty blob on failure, which looks the same as an empty file, so
        // only the error tells them apart.
        EXPECT_TRUE(loaded.contents().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
    ErrorPtr error;
    manager->loadBlobForRevision("main", "nope.txt", &error);
    // The message must name the path, so that a reader can see which file was not found.
    EXPECT_TRUE(error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString().contains("nope.txt"))
        << error->debugDescription().toStdString();
}

TEST_F(HistoryQueriesTest, singleCommitsComeOnePerRevisionInTheOrderGivenAlsoInASha256Repository)
{
    makeHistory();
    // Hashes in this repository have 64 digits instead of 40, so code that counts on the shorter
    // length would fail on it.
    folders.git({"init", "--quiet", "--object-format=sha256", "-b", "main", folders.path("sha256")});
    folders.writeFile("sha256/a.txt", "a\n");
    folders.commitAll("sha256", "first");
    folders.writeFile("sha256/a.txt", "b\n");
    folders.commitAll("sha256", "second");
    const auto sha256 = VLGitHistoryManager::managerWithRepository(makeRecord("sha256"));
    // Each commit as git shows it: hash, parents and subject.
    const auto shown = [&](const QString& repository, const QString& revision) {
        // The first commit has no parents, which leaves two spaces in a row in git's line;
        // simplified() reduces them to one, as the join in described() gives.
        return QString::fromUtf8(folders.git({"show", "--no-patch", "--format=%H %P %s", revision}, repository)).simplified();
    };
    const auto described = [](const QList<VLGitCommit>& commits) {
        QStringList lines;
        for (const VLGitCommit& commit : commits)
            lines.append((QStringList{commit.commitHash()} + commit.parentCommitHashes() + QStringList{commit.subject()}).join(' '));
        return lines;
    };
    const QString root = QString::fromUtf8(folders.git({"rev-list", "--max-parents=0", "main"}, "repo")).trimmed();
    struct Case {
        std::shared_ptr<VLGitHistoryManager> manager;
        QString repository;
        QStringList revisions;
    };
    // The first row asks for main~1 twice and mixes a branch, a tag and a hash. The answer must
    // keep the repeat and the given order, without sorting by date.
    for (const Case& test : QList<Case>{{manager, "repo", {"main~1", root, "topic", "main~1", "v1"}},
                                        {manager, "repo", {"HEAD"}},
                                        {sha256, "sha256", {"main", "main~1"}}}) {
        SCOPED_TRACE(test.revisions.join(' ').toStdString());
        QStringList expected;
        for (const QString& revision : test.revisions)
            expected.append(shown(test.repository, revision));
        ErrorPtr error;
        const auto commits = test.manager->loadSingleCommitsForRevisions(test.revisions, &error);
        ASSERT_TRUE(commits) << error->debugDescription().toStdString();
        EXPECT_EQ(described(*commits), expected);
        const auto [loaded, asyncError] = answerOf<QList<VLGitCommit>>([&](auto handler) {
            test.manager->loadSingleCommitsForRevisions(test.revisions, std::move(handler));
        });
        EXPECT_FALSE(asyncError);
        EXPECT_EQ(described(loaded), expected);
    }
    // An empty request is answered with an empty list, not with the missing value that stands for
    // a failure.
    EXPECT_EQ(manager->loadSingleCommitsForRevisions({}, nullptr), std::optional(QList<VLGitCommit>()));
    EXPECT_EQ(sha256->loadSingleCommitsForRevisions({"main"}, nullptr)->first().commitHash().size(), 64);
    EXPECT_FALSE(manager->loadSingleCommitsForRevisions({"main"}, nullptr)->first().isMergeCommit());
    EXPECT_TRUE(manager->loadSingleCommitsForRevisions({"main~1"}, nullptr)->first().isMergeCommit());

    // One revision that names no commit fails the whole load.
    for (const QStringList& revisions : {QStringList{"main", "no-such"}, QStringList{"--output=x"},
                                         QStringList{"main..main"}}) {
        // The first list also contains a good revision, and it must not come back as part of a
        // partial answer.
        SCOPED_TRACE(revisions.join(' ').toStdString());
        ErrorPtr error;
        EXPECT_FALSE(manager->loadSingleCommitsForRevisions(revisions, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
        const auto [loaded, asyncError] = answerOf<QList<VLGitCommit>>([&](auto handler) {
            manager->loadSingleCommitsForRevisions(revisions, std::move(handler));
        });
        EXPECT_TRUE(asyncError);
        EXPECT_TRUE(loaded.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryQueriesTest, comparisonsAndDiffsAnswerAlikeInBothFormsAndAsGitDiffDoes)
{
    makeHistory();
    const auto pathsOfDiffs = [](const QList<ZODivDiff>& diffs) {
        QStringList paths;
        for (const ZODivDiff& diff : diffs)
            paths.append(diff.filePath());
        return paths;
    };
    // A null changeset becomes an empty list, so a failed load shows up as a mismatch with git's
    // paths.
    const auto pathsOfChangeset = [](const std::shared_ptr<VLGitChangeset>& changeset) {
        QStringList paths;
        if (changeset)
            for (const VLGitChangesetEntry& entry : changeset->entries())
                paths.append(entry.filePath);
        return paths;
    };
    // With --no-renames git lists a renamed file under both of its paths, so the names do not
    // depend on the user's rename setting.
    const auto gitPaths = [&](const QStringList& arguments) {
        return QString::fromUtf8(folders.git(QStringList{"diff", "--name-only", "--no-renames"} + arguments, "repo"))
            .split('\n', Qt::SkipEmptyParts);
    };
    const VLGitRevisionRange range("topic", "main");

    // A commit against its parent, two trees, and a range from the merge base.
    const auto commitDiffs = manager->loadDiffsForRevision("main", {}, nullptr, nullptr);
    ASSERT_TRUE(commitDiffs);
    // The tip's first parent is the merge m, so the diff covers only what d changed in "a b.txt".
    EXPECT_EQ(pathsOfDiffs(*commitDiffs), gitPaths({"main~1", "main"}));
    EXPECT_EQ(pathsOfDiffs(answerOf<QList<ZODivDiff>>([&](auto handler) {
                  manager->loadDiffsForRevision("main", {}, nullptr, std::move(handler));
              }).first),
              pathsOfDiffs(*commitDiffs));
    const auto compared = manager->diffsByComparingRevision("v1", "topic", {}, nullptr, nullptr);
    ASSERT_TRUE(compared);
    // Between b and c only the file "-rf" was added.
    EXPECT_EQ(pathsOfDiffs(*compared), gitPaths({"v1", "topic"}));
    EXPECT_EQ(pathsOfDiffs(answerOf<QList<ZODivDiff>>([&](auto handler) {
                  manager->diffsByComparingRevision("v1", "topic", {}, nullptr, std::move(handler));
              }).first),
              pathsOfDiffs(*compared));
    const auto ranged = manager->loadDiffsForRevisionRange(range, {}, nullptr, nullptr);
    ASSERT_TRUE(ranged);
    // Three dots compare main with the merge base. Topic is fully merged, so that base is c
    // itself, and only the change d made to "a b.txt" is left.
    EXPECT_EQ(pathsOfDiffs(*ranged), gitPaths({"topic...main"}));
    EXPECT_EQ(pathsOfDiffs(answerOf<QList<ZODivDiff>>([&](auto handler) {
                  manager->loadDiffsForRevisionRange(range, {}, nullptr, std::move(handler));
              }).first),
              pathsOfDiffs(*ranged));

    EXPECT_EQ(pathsOfChangeset(answerOf<std::shared_ptr<VLGitChangeset>>([&](auto handler) {
                  manager->changesetByComparingRevision("v1", "topic", {}, nullptr, std::move(handler));
              }).first),
              gitPaths({"v1", "topic"}));
    EXPECT_EQ(pathsOfChangeset(answerOf<std::shared_ptr<VLGitChangeset>>([&](auto handler) {
                  manager->loadChangesetForRevisionRange(range, {}, nullptr, std::move(handler));
              }).first),
              gitPaths({"topic...main"}));
    // For commits the same range means two dots: what main reaches and topic does not, which is d
    // and m.
    EXPECT_EQ(answerOf<QStringList>([&](auto handler) {
                  manager->loadCommitHashesForRevisionRange(range, {}, std::nullopt, std::move(handler));
              }).first,
              gitHashes({"topic..main"}));

    // A failure reaches both forms as an error, never as an empty answer.
    ErrorPtr error;
    EXPECT_FALSE(manager->loadDiffsForRevision("no-such", {}, nullptr, &error));
    EXPECT_TRUE(error);
    // Only the error of the pair is checked here, as an empty list alone could also mean that
    // nothing differs.
    EXPECT_TRUE(answerOf<QList<ZODivDiff>>([&](auto handler) {
                    manager->diffsByComparingRevision("--output=x", "main", {}, nullptr, std::move(handler));
                }).second);
    EXPECT_TRUE(answerOf<std::shared_ptr<VLGitChangeset>>([&](auto handler) {
                    manager->loadChangesetForRevisionRange(VLGitRevisionRange("no-such", "main"), {}, nullptr,
                                                           std::move(handler));
                }).second);
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}
