// Figures of history rewriting on a long history (made by `git fast-import`, 200,000 commits by
// default, VELTO_BENCH_COMMITS sets another number) with 60 commits of the user's own on top, the
// oldest 30 of them pushed: the check of the newest 10 commits before they are rewritten, against
// the two `git rev-list` runs it stands on alone; and a squash of two commits 50 deep until the
// working tree is reloaded, against the same `git rebase -i` driven by a plain sequence-editor
// script. Medians, run in turns; prints figures only.
#include "BenchTiming.h"
#include "BenchStore.h"
#include "FastImportHistory.h"
#include "GitArguments.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRewriteManager.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivMergeManager.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <optional>
#include <vector>

namespace {

constexpr int CheckRuns = 10;
constexpr int SquashRuns = 5;

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Off the main thread, where no git may run.
double revListMilliseconds(const ZODivRepository& repository, const QString& base)
{
    // The lambda runs on a thread of its own while get() blocks this one until the time is known.
    // The timer starts inside the lambda, which leaves the creation of the thread out.
    return std::async(std::launch::async,
                      [&] {
                          QElapsedTimer timer;
                          timer.start();
                          // The first run lists main's first-parent commits above the base, 10 of
                          // them when the base is HEAD~10. The second lists what main has beyond
                          // origin/main, 30 commits here. They run one after the other, so the
                          // time is their sum.
                          for (const GitArguments& arguments :
                               {GitArguments{QStringLiteral("rev-list"), QStringLiteral("--first-parent"),
                                             QStringLiteral("refs/heads/main"), QLatin1Char('^') + base},
                                GitArguments{QStringLiteral("rev-list"), QStringLiteral("refs/heads/main"),
                                             QStringLiteral("^refs/remotes/origin/main")}}) {
                              std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
                                  repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, nullptr);
                              request->isBackgroundRead = true;
                              GitRunner::outputOfRun(*request, nullptr);
                          }
                          return milliseconds(timer);
                      })
        .get();
}

// Gives no value when the check reports an error or the wait runs out. The callback receives two
// errors and only the second counts as a failure; the first is ignored here.
std::optional<double> checkMilliseconds(VLGitHistoryManager& manager, const QStringList& revisions)
{
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> done = false;
    std::atomic<bool> failed = false;
    manager.validateRewriteRevisions(revisions, {}, true, [&](const ErrorPtr&, const ErrorPtr& error) {
        // The outcome is stored before done is set, so whoever sees done as true also sees the
        // right value of failed. The squash below relies on the same order.
        failed = bool(error);
        done = true;
    });
    if (!pumpMainQueueUntil([&] { return done.load(); }, 60000) || failed)
        return std::nullopt;
    return milliseconds(timer);
}

// The rewrite until the working tree holds its outcome.
std::optional<double> squashMilliseconds(VLGitRewriteManager& rewrites, VLGitWorkingTreeManager& workingTree,
                                         const QString& revision, const QString& target)
{
    // One timer spans both steps, the rewrite and then the status reload, so the result is their
    // sum together with the waiting for each callback.
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> done = false;
    std::atomic<bool> failed = false;
    rewrites.rewriteRevisions({VLGitRewriteKind::Squash, {revision}, target, false},
                              [&](const QString&, const QString&, const ErrorPtr& error) {
                                  failed = bool(error);
                                  done = true;
                              });
    if (!pumpMainQueueUntil([&] { return done.load(); }, 120000) || failed)
        return std::nullopt;
    // Two levels are told apart: an empty optional means the callback has not come yet, while a
    // held null ErrorPtr means it came without an error. That is why the wait tests has_value()
    // and the failure test looks at the content.
    std::optional<ErrorPtr> reloaded;
    workingTree.reloadStatusWithOptions(0, [&](const ErrorPtr& error) { reloaded = error; });
    if (!pumpMainQueueUntil([&] { return reloaded.has_value(); }, 60000) || *reloaded)
        return std::nullopt;
    return milliseconds(timer);
}

// The same rebase, its todo edited by sed: the second line (the newer commit) becomes a squash.
std::optional<double> plainRebaseMilliseconds(const QString& path, const QString& base)
{
    QProcess rebase;
    // Starts from the inherited environment, so that git, sed and the user's settings are still
    // found; only the two editors are replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GIT_SEQUENCE_EDITOR"), QStringLiteral("sed -i 2s/^pick/squash/"));
    // Squashing asks for a message for the joined commit; `true` exits at once and so accepts the
    // one git proposes, and the run never waits for input.
    environment.insert(QStringLiteral("GIT_EDITOR"), QStringLiteral("true"));
    rebase.setProcessEnvironment(environment);
    rebase.setWorkingDirectory(path);
    QElapsedTimer timer;
    timer.start();
    rebase.start(QStringLiteral("git"), {QStringLiteral("rebase"), QStringLiteral("-q"), QStringLiteral("-i"),
                                         QStringLiteral("--autostash"), base});
    // A rebase that stops halfway exits with a non-zero status, so it counts as a failure and not
    // as a fast run.
    if (!rebase.waitForFinished(120000) || rebase.exitCode() != 0)
        return std::nullopt;
    return milliseconds(timer);
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    // A variable that is unset, zero, negative or not a number falls back to the default, since
    // the conversion gives 0 for text it cannot read.
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 200000;
    // The path is relative to the folder of this program, so the bench has to run from a build
    // tree laid out this way.
    ZODivMergeManager::setEditorToolPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../src/app/velto-git-editor")));
    TemporaryRepository folders;
    QElapsedTimer made;
    made.start();
    const QString path = folders.makeRepositoryFromFastImport(makeMergedHistoryStream(commitCount));
    // fast-import writes objects and refs but neither index nor working tree; the forced checkout
    // fills both before the first commit is added.
    folders.git({"checkout", "-q", "-f", "main"}, "repo");
    // Kept in the repository's configuration, so the plain rebase, which runs outside this helper,
    // finds the identity too.
    folders.git({"config", "user.name", "Bench"}, "repo");
    folders.git({"config", "user.email", "bench@example.com"}, "repo");
    // Each commit adds a file of its own, so squashing two of them and replaying the 49 above
    // meets no conflict.
    for (int i = 0; i < 60; ++i) {
        folders.writeFile(QStringLiteral("repo/own-%1.txt").arg(i), QByteArray::number(i) + '\n');
        folders.git({"add", "--", QStringLiteral("own-%1.txt").arg(i)}, "repo");
        folders.git({"commit", "-q", "-m", QStringLiteral("Own %1").arg(i)}, "repo");
    }
    // Sets the remote-tracking ref by hand, with no fetch: own commits 0 to 29 count as pushed and
    // 30 to 59 do not. The configuration below makes it the upstream of main.
    folders.git({"update-ref", "refs/remotes/origin/main", "HEAD~30"}, "repo");
    folders.git({"config", "remote.origin.url", folders.path("nowhere.git")}, "repo");
    folders.git({"config", "remote.origin.fetch", "+refs/heads/*:refs/remotes/origin/*"}, "repo");
    folders.git({"config", "branch.main.remote", "origin"}, "repo");
    folders.git({"config", "branch.main.merge", "refs/heads/main"}, "repo");
    std::printf("history of %d commits and 60 of the user's made in %.1f s\n", commitCount,
                made.elapsed() / 1000.0);

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    const auto hashOf = [&](const char* revision) {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    };

    // The check of the newest 10: it starts below the oldest of them.
    QStringList newest;
    // Newest first, from HEAD~0 to HEAD~9, as full hashes.
    for (int i = 0; i < 10; ++i)
        newest.append(hashOf(QStringLiteral("HEAD~%1").arg(i).toLatin1().constData()));
    // The parent of HEAD~9, the oldest commit checked, so the range above it holds exactly the 10.
    const QString checkBase = hashOf("HEAD~10");
    const auto history = VLGitHistoryManager::managerWithRepository(record);
    // One unprinted round of each warms the caches, so the first measured round is not slower than
    // the rest for that reason.
    revListMilliseconds(repository, checkBase);
    checkMilliseconds(*history, newest);
    std::vector<double> revLists;
    std::vector<double> checks;
    // The two are measured in turns, so a slow spell of the machine falls on both and not on one
    // side only.
    for (int i = 0; i < CheckRuns; ++i) {
        revLists.push_back(revListMilliseconds(repository, checkBase));
        const std::optional<double> check = checkMilliseconds(*history, newest);
        if (!check) {
            std::printf("the check failed\n");
            return 1;
        }
        checks.push_back(*check);
    }
    std::printf("check of 10 commits: two rev-list runs %8.1f ms, the check %8.1f ms (%.1f ms beyond)\n",
                median(revLists), median(checks), median(checks) - median(revLists));

    // HEAD~49 squashed into HEAD~50; each round starts from the same commit.
    const QString original = hashOf("HEAD");
    // Resolved once, before any rewrite: afterwards HEAD~49 would name a different commit. HEAD~51
    // is the parent of the target, so the rebase replays 51 commits, HEAD~50 up to HEAD. Both
    // commits to be joined lie below origin/main at HEAD~30, in the pushed part.
    const QString revision = hashOf("HEAD~49");
    const QString target = hashOf("HEAD~50");
    const QString base = hashOf("HEAD~51");
    const auto rewrites = VLGitRewriteManager::managerWithRepository(record);
    const auto workingTree = VLGitWorkingTreeManager::managerWithRepository(record);
    std::vector<double> plain;
    std::vector<double> velto;
    for (int i = 0; i < SquashRuns; ++i) {
        // Either way of squashing leaves main on new commits, hence a reset before each. Without
        // the second one, the revision and target would no longer be part of main when the rewrite
        // is asked to join them.
        folders.git({"reset", "-q", "--hard", original}, "repo");
        const std::optional<double> git = plainRebaseMilliseconds(path, base);
        folders.git({"reset", "-q", "--hard", original}, "repo");
        const std::optional<double> squash = squashMilliseconds(*rewrites, *workingTree, revision, target);
        // One failure ends the bench, so the medians always stand on the full number of rounds.
        if (!git || !squash) {
            std::printf("a squash failed\n");
            return 1;
        }
        plain.push_back(*git);
        velto.push_back(*squash);
    }
    // The ratio is taken between the medians, not round by round: 300 ms against 200 ms prints as
    // 1.50x, and a value above 1 means the rewrite with its reload took longer than the plain
    // rebase.
    std::printf("squash 50 deep: git rebase -i with a sed editor %8.1f ms, the rewrite until the working "
                "tree is reloaded %8.1f ms (%.2fx)\n",
                median(plain), median(velto), median(velto) / median(plain));
    return 0;
}
