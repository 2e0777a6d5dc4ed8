// The submodule listing of a superproject with 50 clean submodules (clones of one bare repository
// over file://), against the git commands it runs alone: the two configuration reads, the index's
// gitlinks and, per submodule, its HEAD, describe, status, origin and (for none here) the distance
// to the recorded commit. Median and slowest of 10 runs each. Prints figures only.
#include "GitArguments.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSubmoduleCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Builds a superproject in temporary folders, then times two blocks through the same helper: the
// listing as the program makes it, and the bare git commands behind it. The gap between the two
// figures is what the listing adds to, or saves on, running those commands one after another. All
// set-up happens before the clocks start.
constexpr int SubmoduleCount = 50;
constexpr int Runs = 10;

// Runs the block Runs times and sorts the times. With ten runs the median is taken at index 5, the
// upper of the two middle values, and the last entry is the slowest.
void printTimes(const char* label, const std::function<void()>& run)
{
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-48s median %8.1f ms   slowest %8.1f ms\n", label, times[Runs / 2], times.last());
}

// Builds the request for the given repository, runs it and drops the output, so no parsing is
// timed. If no request can be made, it returns without running anything.
void readAlone(const ZODivRepository& repository, const GitArguments& arguments)
{
    ErrorPtr ignored;
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, &ignored);
    if (!request)
        return;
    request->isBackgroundRead = true;
    GitRunner::run(*request);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const GitRunner::MainThreadPermission permission;
    TemporaryRepository folders;
    folders.makeRepository("library");
    folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("library.git")});
    const QString url = QUrl::fromLocalFile(folders.path("library.git")).toString();
    folders.makeRepository("repo");
    for (int i = 0; i < SubmoduleCount; ++i)
        folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", url,
                     QStringLiteral("modules/sub%1").arg(i)},
                    "repo");
    folders.commitAll("repo", "Submodules");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path("repo"));

    std::printf("%d submodules\n", SubmoduleCount);
    printTimes("listing (ZODivSubmoduleCommands::allSubmodules)", [&] {
        ErrorPtr error;
        const auto submodules = ZODivSubmoduleCommands::allSubmodules(repository, &error);
        if (!submodules || submodules->size() != SubmoduleCount)
            std::printf("listing failed\n");
    });
    // Opened ahead of the second measurement, so that its times hold only the commands.
    QList<ZODivRepository> submoduleRepositories;
    for (int i = 0; i < SubmoduleCount; ++i)
        submoduleRepositories.append(
            ZODivRepository::repositoryWithPath(folders.path(QStringLiteral("repo/modules/sub%1").arg(i))));
    printTimes("its git commands alone", [&] {
        readAlone(repository, GitArguments{"config", "-z", "--file=" + folders.path("repo/.gitmodules"),
                                           "--get-regexp", "^submodule\\."});
        readAlone(repository, GitArguments{"config", "-z", "--local", "--get-regexp", "^submodule\\."});
        readAlone(repository, GitArguments{"ls-files", "-s", "-z"});
        // Four commands for each submodule, one after another: 50 * 4 plus the three above make
        // 203 git runs per round.
        for (const ZODivRepository& submodule : std::as_const(submoduleRepositories)) {
            readAlone(submodule, GitArguments{"rev-parse", "--verify", "-q"}.addRevision("HEAD^{commit}"));
            readAlone(submodule, GitArguments{"describe", "--tags", "--always"}.addRevision("HEAD"));
            readAlone(submodule, GitArguments{"status", "--porcelain=v2", "-z", "--ignore-submodules=none"});
            readAlone(submodule, GitArguments{"config", "-z", "--list"});
        }
    });
    return 0;
}
