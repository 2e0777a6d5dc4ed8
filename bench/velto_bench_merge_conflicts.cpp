// Figures of a merge that stops on 1,000 conflicted files: the working tree's reload (status and
// merge status) until the model holds every conflicted file, as the window waits for it, plus every
// conflict's info loaded at once, against `git status --porcelain=v2 -z` plus `git ls-files -u -z`
// alone, medians of 10 run in turns; both for a reload while the model holds the conflicts and for
// the first reload after the merge stopped (the model held the tree before it). And one conflict's
// info with its contents, as the merge view loads it.
#include "BenchTiming.h"
#include "BenchGitRunLog.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitMergeConflictInfo.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <future>
#include <optional>
#include <vector>

namespace {

constexpr int Runs = 10;
constexpr int Files = 1000;

// A base commit, "main" and "topic" each changing the middle line of every file differently.
QByteArray fastImportStream()
{
    QByteArray stream;
    const auto commit = [&](const char* ref, int mark, int parent, const QByteArray& middle) {
        stream += "commit " + QByteArray(ref) + "\nmark :" + QByteArray::number(mark) +
                  "\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata " +
                  QByteArray::number(middle.size()) + "\n" + middle + "\n";
        if (parent)
            stream += "from :" + QByteArray::number(parent) + "\n";
        for (int file = 0; file < Files; ++file) {
            QByteArray contents;
            for (int line = 0; line < 40; ++line)
                contents += line == 20 ? middle + ' ' + QByteArray::number(file) + '\n'
                                       : "line " + QByteArray::number(line) + " of file " +
                                             QByteArray::number(file) + '\n';
            stream += "M 100644 inline folder-" + QByteArray::number(file % 20) + "/file-" +
                      QByteArray::number(file) + ".txt\ndata " + QByteArray::number(contents.size()) + "\n" +
                      contents + "\n";
        }
    };
    commit("refs/heads/main", 1, 0, "base");
    commit("refs/heads/topic", 2, 1, "topic");
    commit("refs/heads/main", 3, 1, "main");
    return stream;
}

double runMilliseconds(const ZODivRepository& repository, const GitArguments& arguments)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    request->isBackgroundRead = true;
    GitRunner::outputOfRun(*request, nullptr);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Off the main thread, where no git may run.
double gitMilliseconds(const ZODivRepository& repository)
{
    return std::async(std::launch::async,
                      [&] {
                          return runMilliseconds(repository,
                                                 {QStringLiteral("status"), QStringLiteral("--porcelain=v2"),
                                                  QStringLiteral("-z"), QStringLiteral("--renames"),
                                                  QStringLiteral("-unormal")}) +
                                 runMilliseconds(repository, {QStringLiteral("ls-files"),
                                                              QStringLiteral("-u"), QStringLiteral("-z")});
                      })
        .get();
}

// Reloads until the model holds that many unmerged files. The reload ends on the repository's queue
// after it posted the model's update to the main thread: the update is run before the model is read,
// as the window reads it only once told. False when the reload fails.
bool reloadUntilUnmerged(VLGitWorkingTreeManager& manager, const VLGitRepository& record, qsizetype unmerged)
{
    std::atomic<bool> ended = false;
    std::atomic<bool> failed = false;
    manager.reloadStatusWithOptions(0, [&](const ErrorPtr& error) {
        failed = bool(error);
        ended = true;
    });
    if (!pumpMainQueueUntil([&] { return ended.load(); }, 60000) || failed)
        return false;
    drainMainQueue();
    return record.workingTree().allUnmergedWorkingTreeEntries().size() == unmerged;
}

// Reload, then every unmerged file's info; none when a load fails.
std::optional<double> veltoMilliseconds(VLGitWorkingTreeManager& manager, const VLGitRepository& record,
                                        double* reloadMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    if (!reloadUntilUnmerged(manager, record, Files))
        return std::nullopt;
    *reloadMilliseconds = double(timer.nsecsElapsed()) / 1e6;
    QList<VLGitMergeConflictInfo> infos;
    std::atomic<bool> loaded = false;
    manager.loadMergeConflictInfosForEntries(
        record.workingTree().allUnmergedWorkingTreeEntries(),
        [&](const QList<VLGitMergeConflictInfo>& answer, const ErrorPtr& error) {
            if (!error)
                infos = answer;
            loaded = true;
        });
    if (!pumpMainQueueUntil([&] { return loaded.load(); }, 60000) || infos.size() != Files)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e6;
}

std::optional<double> oneInfoMilliseconds(VLGitWorkingTreeManager& manager, const VLGitRepository& record)
{
    const VLGitWorkingTreeEntry entry = record.workingTree().allUnmergedWorkingTreeEntries().value(Files / 2);
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> loaded = false;
    std::atomic<bool> failed = false;
    manager.loadMergeConflictInfoForEntry(entry, [&](const VLGitMergeConflictInfo&, const ErrorPtr& error) {
        failed = bool(error);
        loaded = true;
    });
    if (!pumpMainQueueUntil([&] { return loaded.load(); }, 60000) || failed)
        return std::nullopt;
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> git;
    std::vector<double> velto;
    std::vector<double> reloads;

    // One round, git first in every other one: the first status after a merge looks into its fresh files.
    bool measure(const ZODivRepository& repository, VLGitWorkingTreeManager& manager,
                 const VLGitRepository& record)
    {
        const bool gitFirst = git.size() % 2 == 0;
        if (gitFirst)
            git.push_back(gitMilliseconds(repository));
        double reload = 0;
        const std::optional<double> all = veltoMilliseconds(manager, record, &reload);
        if (!gitFirst)
            git.push_back(gitMilliseconds(repository));
        if (!all)
            return false;
        velto.push_back(*all);
        reloads.push_back(reload);
        return true;
    }

    void print(const char* what) const
    {
        std::printf("%d conflicted files, %s: git status + ls-files -u %8.1f ms, reload + every conflict's "
                    "info %8.1f ms (%.2fx), of which the reload %8.1f ms; load average %s\n",
                    Files, what, median(git), median(velto), median(velto) / median(git), median(reloads),
                    benchLoadAverage().c_str());
    }
};

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    const QString path = folders.makeRepositoryFromFastImport(fastImportStream());
    folders.git({"checkout", "-q", "-f", "main"}, "repo");
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);

    // The model of the tree before the merge, then the merge that stops on every file.
    const auto mergeAgain = [&] {
        folders.gitStatus({"merge", "--abort"}, "repo");
        return reloadUntilUnmerged(*manager, *record, 0) &&
               folders.gitStatus({"merge", "-q", "--no-edit", "topic"}, "repo") != 0;
    };
    double reload = 0;
    if (!mergeAgain() || !veltoMilliseconds(*manager, *record, &reload)) {
        std::printf("the merge did not stop on conflicts, or a load failed\n");
        return 1;
    }
    gitMilliseconds(repository);
    // Again while the model holds the conflicts (a reload of the stopped merge's window), and the first
    // reload after the merge stopped, when the model held none.
    Figures again;
    Figures afterStop;
    std::vector<double> one;
    for (int i = 0; i < Runs; ++i) {
        const std::optional<double> single = oneInfoMilliseconds(*manager, *record);
        if (!again.measure(repository, *manager, *record) || !single || !mergeAgain() ||
            !afterStop.measure(repository, *manager, *record)) {
            std::printf("a load failed\n");
            return 1;
        }
        one.push_back(*single);
    }
    again.print("reloaded again");
    afterStop.print("first reload after the stop");
    std::printf("%d conflicted files: one conflict's info with its contents %8.1f ms\n", Files, median(one));
    return 0;
}
