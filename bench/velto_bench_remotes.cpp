// Figures of the remotes: the environment of one remote command per kind of connection (median and
// 95th percentile; no process, keychain or store access), then 1,000 remotes with 50,000 remote
// branches (packed) read into the model by the remotes reload: first load, an unchanged reload
// against the configuration read plus one for-each-ref of the same format, and 1,000 moved refs.
#include "GitRunner.h"
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int RemoteCount = 1000;
constexpr int BranchesPerRemote = 50;
constexpr int MovedRefCount = 1000;
constexpr int EnvironmentRounds = 2000;

// Each call is timed on its own and the samples are sorted, so both figures are read off by rank:
// with 2,000 rounds the median is sample 1000 and the 95th percentile sample 1900, counted from 0.
// The caller builds the connection beforehand, so that cost stays out of the figures.
void printEnvironmentFigures(const RefBench& bench, const char* label,
                             const VLGitRemoteConnection& connection)
{
    std::vector<qint64> times;
    times.reserve(EnvironmentRounds);
    QElapsedTimer timer;
    for (int i = 0; i < EnvironmentRounds; ++i) {
        timer.restart();
        const auto environment =
            VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(connection);
        times.push_back(timer.nsecsElapsed());
        // Looking into the result after the time is taken keeps the lookup out of the sample, and
        // gives the result a use so that the timed call is not without effect.
        if (environment.contains(QStringLiteral("never")))
            std::printf("?\n");
    }
    std::sort(times.begin(), times.end());
    const QByteArray median = QByteArray(label) + ", median";
    const QByteArray p95 = QByteArray(label) + ", p95";
    bench.printFigure(median.constData(), times[times.size() / 2]);
    bench.printFigure(p95.constData(), times[times.size() * 95 / 100]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(60);
    if (!bench.open())
        return 1;

    printEnvironmentFigures(
        bench, "environment: https password",
        *VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://me@example.com/app.git"));
    printEnvironmentFigures(bench, "environment: ssh key",
                            *VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
                                "git@example.com:app.git", QUrl::fromLocalFile("/home/me/.ssh/id_ed25519")));
    printEnvironmentFigures(
        bench, "environment: token",
        *VLGitRemoteConnection::tokenAuthenticationRemoteConnection(
            "https://me@example.com/app.git", "Velto:GitHub:me:PersonalAccessToken", "me"));
    printEnvironmentFigures(
        bench, "environment: git:// anonymous",
        *VLGitRemoteConnection::remoteConnectionWithRemoteURL("git://example.com/app.git"));

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    // Trimmed because git ends its output with a newline, which would split the update-ref lines
    // built from it below.
    const QByteArray head = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    QByteArray config;
    QByteArray updates;
    // Remote 0 gives the section [remote "r0"] and the refs r0/b0 to r0/b49; over 1,000 remotes
    // that makes 50,000 create lines, all at the same commit.
    for (int remote = 0; remote < RemoteCount; ++remote) {
        const QByteArray name = "r" + QByteArray::number(remote);
        config += "[remote \"" + name + "\"]\n\turl = https://example.com/" + name +
                  ".git\n\tfetch = +refs/heads/*:refs/remotes/" + name + "/*\n";
        for (int branch = 0; branch < BranchesPerRemote; ++branch)
            updates += "create refs/remotes/" + name + "/b" + QByteArray::number(branch) + ' ' + head + '\n';
    }
    // The sections are appended as text in one write; going through `git config` would take a
    // process for each key. A short write counts as a failure.
    QFile file(QDir(path).filePath(".git/config"));
    if (!file.open(QIODevice::Append) || file.write(config) != config.size())
        return 1;
    // Closing flushes the buffer of QFile, so the git runs that follow read the complete
    // configuration.
    file.close();
    // One update-ref run creates all the refs in a single transaction, and pack-refs then gathers
    // them into the packed file. Without the second step the first load would meet 50,000 loose
    // files.
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, updates) ||
        !RefBench::runGit(path, {"pack-refs", "--all"}))
        return 1;
    std::printf("%d remotes, %d remote branches (packed)\n", RemoteCount, RemoteCount * BranchesPerRemote);
    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;

    QElapsedTimer timer;
    // The reads below run on this thread, as nothing else waits for it.
    const GitRunner::MainThreadPermission permission;
    // Runs the two git commands and drops their output, so the time holds the process starts and
    // git's own work but no parsing into objects.
    const auto reference = [&] {
        timer.restart();
        RefBench::runGit(path, {"config", "-z", "--get-regexp", "--", "^(remote|svn-remote)\\."});
        RefBench::runGit(
            path, {"for-each-ref", "--format=%(refname)%00%(objectname)%00%(symref)%00", "refs/remotes/"});
        return timer.nsecsElapsed();
    };
    // This first run is not printed; it warms the file cache for the one that is.
    reference();
    bench.printFigure("git config read + for-each-ref (reference)", reference());
    timer.restart();
    const auto remotes = ZODivRemoteCommands::allRemotes(ZODivRepository::repositoryWithPath(path), nullptr);
    bench.printFigure("ZODivRemoteCommands::allRemotes, parsed", timer.nsecsElapsed());
    // A read that finds anything but the 1,000 configured remotes ends the bench with status 1,
    // before the model is loaded.
    if (!remotes || remotes->size() != RemoteCount)
        return 1;

    auto manager = VLGitRemoteManager::managerWithRepository(record);
    // Has to come before the unchanged reloads, which count on the model already holding these
    // remotes and branches.
    bench.reload(*manager, "remotes reload, first load");
    // Nothing in the repository changes between these reloads. Both sides are handed over as
    // callables, so medianRatio does the running itself.
    const auto unchanged = [&] { return bench.reload(*manager, "remotes reload, unchanged"); };
    bench.printRatio("unchanged reload / reference", RefBench::medianRatio(unchanged, reference));

    QByteArray moves;
    // A commit with HEAD's tree, its own message and, despite the variable's name, no parent. It
    // is the other commit that the refs move to.
    const QByteArray parent = folders.git({"commit-tree", "-m", "moved", "HEAD^{tree}"}, "repo").trimmed();
    // Moves b0 of r0 to r999, one branch in each remote. MovedRefCount must not exceed
    // RemoteCount: an update line without an old value creates a missing ref, so r1000/b0 would
    // appear under a remote that is not configured.
    for (int i = 0; i < MovedRefCount; ++i)
        moves += "update refs/remotes/r" + QByteArray::number(i) + "/b0 " + parent + '\n';
    // The packed file is not rewritten here: the moved refs become loose ones that override their
    // packed entries, so the last reload reads a mix of both.
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, moves))
        return 1;
    bench.reload(*manager, "remotes reload, 1,000 refs moved");
    return 0;
}
