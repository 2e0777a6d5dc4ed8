// Figures of the working-tree status: a manager reload until the main-thread model holds it against
// `git status --porcelain=v2 -z` alone (same flags, background read, in turns), medians of 10, on 100,000
// files in 1,000 folders, clean and with 1,000 modified; and the time from one write to the model holding it
// through the file watcher, on that tree and on one of 10,000 files.
#include "BenchTiming.h"
#include "BenchDetachedRemoval.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int Runs = 10;

void makeTree(TemporaryRepository& folders, const QString& name, int folderCount, int filesPerFolder)
{
    const QString root = folders.makeRepository(name);
    // The commit of 100,000 new objects would start git's automatic gc in the background, packing
    // while the figures are taken and writing into the tree while it is removed at exit.
    folders.git({"config", "gc.auto", "0"}, name);
    for (int folder = 0; folder < folderCount; ++folder) {
        const QString path = QStringLiteral("%1/folder-%2").arg(root).arg(folder, 4, 10, QLatin1Char('0'));
        QDir().mkpath(path);
        for (int file = 0; file < filesPerFolder; ++file) {
            const QByteArray filePath =
                QFile::encodeName(QStringLiteral("%1/file-%2.txt").arg(path).arg(file));
            if (FILE* handle = std::fopen(filePath.constData(), "w")) {
                std::fprintf(handle, "%d %d\n", folder, file);
                std::fclose(handle);
            }
        }
    }
    folders.git({"add", "-A"}, name);
    folders.git({"commit", "-q", "-m", "tree"}, name);
}

// Spread over every folder of the tree, none made anew.
void modify(TemporaryRepository& folders, const QString& name, int count, int folderCount, int filesPerFolder)
{
    for (int i = 0; i < count; ++i)
        folders.writeFile(QStringLiteral("%1/folder-%2/file-%3.txt")
                              .arg(name)
                              .arg(i % folderCount, 4, 10, QLatin1Char('0'))
                              .arg((i / folderCount) % filesPerFolder),
                          "changed\n");
}

// On a worker, as the app runs git: the runner refuses the main thread (the repository's first
// command finds its folders with git too).
double gitStatusMilliseconds(const ZODivRepository& repository)
{
    double milliseconds = 0;
    std::thread worker([&] {
        QElapsedTimer timer;
        timer.start();
        std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            repository,
            {QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
             QStringLiteral("--renames"), QStringLiteral("-unormal")},
            ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
        request->isBackgroundRead = true;
        GitRunner::outputOfRun(*request, nullptr);
        milliseconds = double(timer.nsecsElapsed()) / 1e6;
    });
    worker.join();
    return milliseconds;
}

double managerReloadMilliseconds(VLGitWorkingTreeManager& manager)
{
    QElapsedTimer timer;
    timer.start();
    manager.reloadStatusWithOptions(0, static_cast<ErrorPtr*>(nullptr));
    return double(timer.nsecsElapsed()) / 1e6;
}

// Medians of git alone and of the manager's reload, run in turns after one unmeasured round of
// each, so that both see the same caches and the same load of the machine.
std::pair<double, double> statusMilliseconds(const ZODivRepository& repository,
                                             const std::shared_ptr<VLGitRepository>& record)
{
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);
    gitStatusMilliseconds(repository);
    managerReloadMilliseconds(*manager);
    std::vector<double> git;
    std::vector<double> reload;
    for (int i = 0; i < Runs; ++i) {
        git.push_back(gitStatusMilliseconds(repository));
        reload.push_back(managerReloadMilliseconds(*manager));
    }
    return {median(git), median(reload)};
}

// None when the model did not get the file within 10 s: such a round says nothing about latency.
std::optional<double> writeToModelMilliseconds(TemporaryRepository& folders, const QString& name,
                                               const std::shared_ptr<VLGitRepository>& record, int round)
{
    // A new file: no earlier load can have listed it.
    const QByteArray path = QStringLiteral("folder-0007/written-%1.txt").arg(round).toUtf8();
    QElapsedTimer timer;
    timer.start();
    folders.writeFile(name + QStringLiteral("/") + QString::fromUtf8(path),
                      "written " + QByteArray::number(round));
    if (!pumpMainQueueUntil([&] { return record->workingTree().workingTreeEntryForPath(path).has_value(); },
                            10000))
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(TemporaryRepository& folders, const QString& name, int folderCount, int filesPerFolder,
            ManagedObjectContext& context)
{
    makeTree(folders, name, folderCount, filesPerFolder);
    const auto record =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path(name));
    const int files = folderCount * filesPerFolder;
    for (const int modified : {0, 1000}) {
        if (modified)
            modify(folders, name, modified, folderCount, filesPerFolder);
        const auto [git, manager] = statusMilliseconds(repository, record);
        std::printf(
            "%6d files, %4d modified: git status %8.1f ms, manager reload into the model %8.1f ms (%.2fx)\n",
            files, modified, git, manager, manager / git);
    }
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    // The whole tree watched: a write into a folder beyond the budget is only seen by the periodic
    // load, which would measure that load's timer instead.
    const bool isWatched =
        pumpMainQueueUntil([&] { return watcher.watchesWholeTreeOfRepository(record->objectID()); }, 60000);
    pumpMainQueueUntil([] { return false; }, 1000);
    std::vector<double> latencies;
    int timeouts = 0;
    for (int round = 0; round < Runs; ++round) {
        if (const std::optional<double> latency = writeToModelMilliseconds(folders, name, record, round))
            latencies.push_back(*latency);
        else
            ++timeouts;
    }
    if (!isWatched || latencies.empty()) {
        std::printf("%6d files: one write until the model holds it: no valid figure (%s, %d of %d rounds "
                    "timed out)\n",
                    files, isWatched ? "watched" : "not every folder watched", timeouts, Runs);
    } else {
        std::printf("%6d files: one write until the model holds it %8.1f ms (median of %zu; %d timed out; "
                    "%lld watches)\n",
                    files, median(latencies), latencies.size(), timeouts,
                    qlonglong(watcher.numberOfWatchesForRepository(record->objectID())));
    }
    watcher.stopWatchingRepository(record->objectID());
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    report(folders, QStringLiteral("small"), 100, 100, context);
    report(folders, QStringLiteral("large"), 1000, 100, context);
    // 200,000 files and objects: their removal is no figure of the bench.
    BenchDetachedRemoval::removeAfterExit(folders);
    return 0;
}
