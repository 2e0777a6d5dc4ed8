// Figures of a merge that stops on 1,000 conflicted files: the working tree's reload (status and
// merge status) plus every conflict's info loaded at once, against `git status --porcelain=v2 -z`
// plus `git ls-files -u -z` alone, medians of 10 run in turns; and one conflict's info with its
// contents, as the merge view loads it.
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

// Reload, then every unmerged file's info; none when a load fails.
std::optional<double> veltoMilliseconds(VLGitWorkingTreeManager& manager, const VLGitRepository& record,
                                        qsizetype* loadedCount, double* reloadMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<ErrorPtr> reloaded;
    manager.reloadStatusWithOptions(0, [&](const ErrorPtr& error) { reloaded = error; });
    if (!pumpMainQueueUntil([&] { return reloaded.has_value(); }, 60000) || *reloaded)
        return std::nullopt;
    *reloadMilliseconds = double(timer.nsecsElapsed()) / 1e6;
    std::optional<QList<VLGitMergeConflictInfo>> infos;
    manager.loadMergeConflictInfosForEntries(
        record.workingTree().workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged),
        [&](const QList<VLGitMergeConflictInfo>& loaded, const ErrorPtr& error) {
            infos = error ? QList<VLGitMergeConflictInfo>() : loaded;
        });
    if (!pumpMainQueueUntil([&] { return infos.has_value(); }, 60000) || infos->isEmpty())
        return std::nullopt;
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    *loadedCount = infos->size();
    return milliseconds;
}

std::optional<double> oneInfoMilliseconds(VLGitWorkingTreeManager& manager, const VLGitRepository& record)
{
    const VLGitWorkingTreeEntry entry =
        record.workingTree().workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged).value(Files / 2);
    QElapsedTimer timer;
    timer.start();
    bool loaded = false;
    bool failed = false;
    manager.loadMergeConflictInfoForEntry(entry, [&](const VLGitMergeConflictInfo&, const ErrorPtr& error) {
        failed = bool(error);
        loaded = true;
    });
    if (!pumpMainQueueUntil([&] { return loaded; }, 60000) || failed)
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
    folders.git({"checkout", "-q", "-f", "main"}, "repo");
    if (folders.gitStatus({"merge", "-q", "--no-edit", "topic"}, "repo") == 0) {
        std::printf("the merge did not stop on conflicts\n");
        return 1;
    }
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);

    qsizetype count = 0;
    double reload = 0;
    gitMilliseconds(repository);
    veltoMilliseconds(*manager, *record, &count, &reload);
    std::vector<double> git;
    std::vector<double> velto;
    std::vector<double> one;
    std::vector<double> reloads;
    for (int i = 0; i < Runs; ++i) {
        git.push_back(gitMilliseconds(repository));
        const std::optional<double> all = veltoMilliseconds(*manager, *record, &count, &reload);
        reloads.push_back(reload);
        const std::optional<double> single = oneInfoMilliseconds(*manager, *record);
        if (!all || !single) {
            std::printf("a load failed\n");
            return 1;
        }
        velto.push_back(*all);
        one.push_back(*single);
    }
    std::printf("%lld conflicted files: git status + ls-files -u %8.1f ms, reload + every conflict's info "
                "%8.1f ms (%.2fx); load average %s\n",
                qlonglong(count), median(git), median(velto), median(velto) / median(git),
                benchLoadAverage().c_str());
    std::printf("%lld conflicted files: of which the reload %8.1f ms\n", qlonglong(count), median(reloads));
    std::printf("%lld conflicted files: one conflict's info with its contents %8.1f ms\n", qlonglong(count),
                median(one));
    return 0;
}
