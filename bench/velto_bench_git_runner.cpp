// Cost of one `git rev-parse HEAD` through Velto's runner against the same command started
// directly with posix_spawn and waited for, as a ratio. Prints figures; asserts nothing.
#include "GitRunner.h"
#include "TemporaryRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// Times one git command two ways and prints the median of each and their quotient. main alternates
// the two in a single loop, so that a slow change in the machine's load falls on both sets of
// samples alike. Each helper times one run and returns nanoseconds.
extern char** environ;

namespace {

constexpr int Rounds = 300;

// Takes its own copy because sorting reorders it. The list must not be empty; with 300 samples it
// picks index 150, the upper of the two middle values.
double medianMicroseconds(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return double(nanoseconds[nanoseconds.size() / 2]) / 1e3;
}

qint64 runDirectly(const QByteArray& git, const QByteArray& folder)
{
    QElapsedTimer timer;
    timer.start();
    // Naming the repository here spares the child a change of directory. The array must outlive
    // the spawn, since argv points into its buffer.
    QByteArray gitDir = "--git-dir=" + folder + "/.git";
    char* argv[] = {const_cast<char*>(git.constData()), gitDir.data(), const_cast<char*>("rev-parse"),
                    const_cast<char*>("HEAD"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the printed hash out of the bench's own figures.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, git.constData(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        // Puts the child's whole run inside the measured time and reaps it, so no zombies pile up
        // over the rounds.
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    return timer.nsecsElapsed();
}

qint64 runThroughRunner(const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    GitRunRequest request;
    request.arguments = {QStringLiteral("rev-parse"), QStringLiteral("HEAD")};
    request.workingDirectoryPath = folder;
    GitRunner::run(request);
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TemporaryRepository temporary;
    const QString folder = temporary.makeRepository();
    // posix_spawn does not search PATH, so the direct run is given the path the runner reports.
    const QByteArray git = QFile::encodeName(GitRunner::executablePath());

    std::vector<qint64> direct;
    std::vector<qint64> runner;
    for (int round = 0; round < Rounds; ++round) {
        direct.push_back(runDirectly(git, QFile::encodeName(folder)));
        runner.push_back(runThroughRunner(folder));
    }
    const double directMedian = medianMicroseconds(direct);
    const double runnerMedian = medianMicroseconds(runner);
    std::printf("git rev-parse HEAD, %d rounds each, medians:\n", Rounds);
    std::printf("  started directly:   %8.1f us\n", directMedian);
    std::printf("  through GitRunner:  %8.1f us\n", runnerMedian);
    std::printf("  ratio runner/direct: %.2f\n", runnerMedian / directMedian);
    return 0;
}
