// Figures of the full working-tree snapshot an undo keeps: the index and 10,000 changed files taken
// through the working-tree manager against `git stash create` alone (which also writes every changed
// file's blob and the index's tree), medians of 10 run in turns; and the restore of that snapshot.
#include "BenchTiming.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <future>
#include <optional>
#include <vector>

namespace {

constexpr int Runs = 10;
// Also the least number of entries main() waits for in the model, as it changes every one of these
// files.
constexpr int Files = 10000;

// The version stands in all 30 lines, so "base" and "changed" differ in each line and also in
// size, by 3 * 30 = 90 bytes. The file number keeps the blobs of different files apart.
QByteArray fileContents(int file, const QByteArray& version)
{
    QByteArray contents;
    for (int line = 0; line < 30; ++line)
        contents += "line " + QByteArray::number(line) + " of file " + QByteArray::number(file) + ' ' + version + '\n';
    return contents;
}

// One commit of 10,000 files in 100 folders.
QByteArray fastImportStream()
{
    // The number after "data" is the exact byte count of what follows, here 4 for "base". No
    // parent is named, so this is a root commit.
    QByteArray stream = "commit refs/heads/main\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 4\nbase\n";
    for (int file = 0; file < Files; ++file) {
        const QByteArray contents = fileContents(file, "base");
        // File 1234 goes to folder-34/file-1234.txt; the folder number is not padded. The size
        // must be that of the very bytes appended, or the import would read the next command from
        // the wrong place.
        stream += "M 100644 inline folder-" + QByteArray::number(file % 100) + "/file-" + QByteArray::number(file) +
                  ".txt\ndata " + QByteArray::number(contents.size()) + "\n" + contents + "\n";
    }
    return stream;
}

// Off the main thread, where no git may run.
double stashCreateMilliseconds(const ZODivRepository& repository)
{
    // launch::async forces a thread of its own, where the default policy could run the work in the
    // caller. get() waits for it, so the references captured stay valid, and the timer starts
    // inside, leaving out the start of the thread.
    return std::async(std::launch::async,
                      [&] {
                          QElapsedTimer timer;
                          timer.start();
                          ZODivRepositoryCommand::outputOfRun(repository,
                                                              {QStringLiteral("stash"), QStringLiteral("create")},
                                                              ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
                          return double(timer.nsecsElapsed()) / 1e6;
                      })
        .get();
}

std::optional<VLGitWorkingTreeSnapshot> snapshot(VLGitWorkingTreeManager& manager,
                                                 const QList<VLGitWorkingTreeEntry>& entries, double* milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<VLGitWorkingTreeSnapshot> taken;
    bool done = false;
    // done is set on failure too, so an error ends the wait at once and leaves taken empty, while
    // a missing answer runs into the 120 s limit. Either way the caller gets no snapshot.
    manager.snapshotForEntries(entries, [&](const VLGitWorkingTreeSnapshot& result, const ErrorPtr& error) {
        if (!error)
            taken = result;
        done = true;
    });
    if (!pumpMainQueueUntil([&] { return done; }, 120000))
        return std::nullopt;
    *milliseconds = double(timer.nsecsElapsed()) / 1e6;
    return taken;
}

std::optional<double> restoreMilliseconds(VLGitWorkingTreeManager& manager, const VLGitWorkingTreeSnapshot& taken)
{
    QElapsedTimer timer;
    timer.start();
    // Two levels: no value means the handler has not been called, a null error means success, and
    // any other error means failure. The condition below reads the error only after the wait has
    // succeeded.
    std::optional<ErrorPtr> restored;
    manager.restoreSnapshot(taken, false, [&](const ErrorPtr& error) { restored = error; });
    if (!pumpMainQueueUntil([&] { return restored.has_value(); }, 120000) || *restored)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    const QString path = folders.makeRepositoryFromFastImport(fastImportStream());
    // The import writes objects and the branch but no files, so the checkout has to fill the
    // folder and the index before the files are changed.
    folders.git({"checkout", "-q", "-f", "main"}, "repo");
    for (int file = 0; file < Files; ++file)
        folders.writeFile("repo/folder-" + QString::number(file % 100) + "/file-" + QString::number(file) + ".txt",
                          fileContents(file, "changed"));
    // Half of them staged, so that the index differs from HEAD as well as from the files.
    folders.git({"add", "-u", "--", "folder-[0-4]*"}, "repo");

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);
    std::optional<ErrorPtr> reloaded;
    manager->reloadStatusWithOptions(0, [&](const ErrorPtr& error) { reloaded = error; });
    // The model takes the status on the main queue after the load has ended.
    if (!pumpMainQueueUntil([&] { return reloaded.has_value(); }, 60000) || *reloaded ||
        !pumpMainQueueUntil([&] { return record->workingTree().workingTreeEntries().size() >= Files; }, 60000)) {
        std::printf("the status did not load\n");
        return 1;
    }
    const QList<VLGitWorkingTreeEntry> entries = record->workingTree().workingTreeEntries();

    double milliseconds = 0;
    // One unmeasured run of each, so that the first measured round does not pay for cold caches.
    // The snapshot's result needs no check here, since the loop takes a new one and checks it.
    stashCreateMilliseconds(repository);
    std::optional<VLGitWorkingTreeSnapshot> taken = snapshot(*manager, entries, &milliseconds);
    std::vector<double> git;
    std::vector<double> velto;
    std::vector<double> restores;
    for (int i = 0; i < Runs; ++i) {
        // git stash create makes its commit without touching the index, the files or the stash
        // list, so every round sees the same changes.
        git.push_back(stashCreateMilliseconds(repository));
        taken = snapshot(*manager, entries, &milliseconds);
        if (!taken) {
            std::printf("a snapshot failed\n");
            return 1;
        }
        velto.push_back(milliseconds);
    }
    // The restores come after all snapshots, so they cannot alter the state those are measured on.
    // Each one uses the last snapshot taken.
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> restore = restoreMilliseconds(*manager, *taken);
        if (!restore) {
            std::printf("the restore failed\n");
            return 1;
        }
        restores.push_back(*restore);
    }
    std::printf("%lld changed files: git stash create %8.1f ms, full snapshot %8.1f ms (%.2fx)\n",
                qlonglong(entries.size()), median(git), median(velto), median(velto) / median(git));
    std::printf("%lld changed files: restore of the snapshot %8.1f ms (median of 3)\n", qlonglong(entries.size()),
                median(restores));
    return 0;
}
