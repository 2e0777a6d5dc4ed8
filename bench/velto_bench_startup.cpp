// Start-up of the shipped `velto` to the first paint of its first window (the Welcome window on a
// first start, the main window on every later one, as a user who went through getting started
// sees), and its memory 3 s after the start, beside a plain QMainWindow program linked with Qt alone:
// each start is a fresh process on the same display, alternating between the two, both timed from
// outside the same way. The first paint is the first drawing into a window of the program that the
// display reports (BenchFirstDrawWatcher), which costs a program nothing whatever it draws. Run it
// under a display server (`xvfb-run -a bench/velto_bench_startup [velto executable]`). With `--velto`,
// it is itself a Velto start that quits 3 s after its first paint, when the idle memory is read, which
// scripts/update-start-up-functions profiles.
#include "BenchFirstDrawWatcher.h"
#include "BenchFirstPaintReporter.h"
#include "BenchTiming.h"
#include "GitRunner.h"
#include "OperationQueue.h"
#include "VLApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr char VeltoMode[] = "--velto";
constexpr int Rounds = 9;
constexpr int IdleMeasureMilliseconds = 3000;

int runVelto(char* program)
{
    // What velto's own main does, with no arguments.
    GitRunner::startWarden();
    int argc = 1;
    char* argv[] = {program, nullptr};
    int result = 0;
    {
        VLApplication application(argc, argv);
        BenchFirstPaintReporter reporter;
        application.installEventFilter(&reporter);
        result = application.run();
    }
    OperationQueue::shutdownAllQueues();
    return result;
}

struct Start {
    double milliseconds = -1; // to the first paint; negative when none came
    double residentMegabytes = 0;
    double processorMilliseconds = 0; // of the process's threads until the memory was read
    double threads = 0;
};

// A field of /proc/<pid>/status ("VmRSS", "Threads"), its first word.
double statusField(qint64 pid, const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// User and system time of the process, from /proc/<pid>/stat (fields 14 and 15, after the name).
double processorMilliseconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000 / double(sysconf(_SC_CLK_TCK));
}

// A desktop session's runtime folder is a file system in memory (/run/user/<uid>); on a disk's,
// each socket Velto makes there (a private folder for each) would cost it writes no user pays.
QString runtimeFolderParent()
{
    for (const QString& candidate : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm")}) {
        if (!candidate.isEmpty() && QStorageInfo(candidate).fileSystemType() == "tmpfs" &&
            QFileInfo(candidate).isWritable())
            return candidate;
    }
    return QDir::tempPath();
}

Start start(const QString& program, const QProcessEnvironment& environment, BenchFirstDrawWatcher& watcher)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    watcher.arm();
    const qint64 started = steadyNanoseconds();
    const qint64 idleEnd = started + qint64(IdleMeasureMilliseconds) * 1000000;
    process.start(program, {});
    Start result;
    if (!process.waitForStarted(10000))
        return result;
    if (const std::optional<qint64> drawn = watcher.waitForFirstDraw(idleEnd))
        result.milliseconds = double(*drawn - started) / 1e6;
    const qint64 idleLeft = idleEnd - steadyNanoseconds();
    if (idleLeft > 0)
        process.waitForFinished(int(idleLeft / 1000000));
    if (process.state() == QProcess::Running) {
        const qint64 pid = process.processId();
        result.residentMegabytes = statusField(pid, "VmRSS") / 1024;
        result.threads = statusField(pid, "Threads");
        result.processorMilliseconds = processorMilliseconds(pid);
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], VeltoMode) == 0)
        return runVelto(argv[0]);

    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No display: run this under xvfb-run -a.\n");
        return 1;
    }
    BenchFirstDrawWatcher watcher;
    if (!watcher.errorString().isEmpty()) {
        std::fprintf(stderr, "Cannot watch the display: %s.\n", qPrintable(watcher.errorString()));
        return 1;
    }
    const QString emptyWindow =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velto-bench-empty-window"));
    // Another build's executable may be named, to compare two builds against the same plain window.
    const QString velto = QString::fromLocal8Bit(argc > 1 ? argv[1] : VELTO_EXECUTABLE);
    // Velto keeps its store and settings between starts, as it does for the user; the first start
    // creates them and is shown on its own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    std::vector<double> emptyTimes, veltoTimes, ratios, emptyMemory, veltoMemory, emptyProcessor,
        veltoProcessor, emptyThreads, veltoThreads;
    Start firstStart;
    const std::string loadBefore = benchLoadAverage();
    for (int round = 0; round <= Rounds; ++round) {
        // Each instance gets a runtime folder of its own, so that none takes another for a running one.
        QTemporaryDir runtime(runtimeFolderParent() + QStringLiteral("/velto-bench-runtime-XXXXXX"));
        QProcessEnvironment instance = environment;
        instance.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const Start empty = start(emptyWindow, instance, watcher);
        const Start shipped = start(velto, instance, watcher);
        if (empty.milliseconds < 0 || shipped.milliseconds < 0) {
            std::fprintf(stderr, "A start did not paint within %d ms.\n", IdleMeasureMilliseconds);
            return 1;
        }
        if (round == 0) {
            firstStart = shipped;
            // Later starts are a returning user's, who went through getting started once.
            QSettings(home.filePath(QStringLiteral("config/Velto/Velto.conf")), QSettings::IniFormat)
                .setValue(QStringLiteral("VLUserDefaultsGettingStartedPassed"), true);
            continue;
        }
        emptyTimes.push_back(empty.milliseconds);
        veltoTimes.push_back(shipped.milliseconds);
        ratios.push_back(shipped.milliseconds / empty.milliseconds);
        emptyMemory.push_back(empty.residentMegabytes);
        veltoMemory.push_back(shipped.residentMegabytes);
        emptyProcessor.push_back(empty.processorMilliseconds);
        veltoProcessor.push_back(shipped.processorMilliseconds);
        emptyThreads.push_back(empty.threads);
        veltoThreads.push_back(shipped.threads);
    }
    std::printf("%d rounds, medians (velto/plain: median of each round's ratio); load average %s before, %s after\n",
                Rounds, loadBefore.c_str(), benchLoadAverage().c_str());
    std::printf("  %-40s %14s %10s %12s\n", "", "QMainWindow", "velto", "velto/plain");
    std::printf("  %-40s %14.1f %10.1f %12.2f\n", "start to first paint (ms)", median(emptyTimes),
                median(veltoTimes), median(ratios));
    std::printf("  %-40s %14.1f %10.1f %12.2f\n", "resident 3 s after start (MiB)", median(emptyMemory),
                median(veltoMemory), median(veltoMemory) / median(emptyMemory));
    std::printf("  %-40s %14.1f %10.1f %12.2f\n", "processor time in those 3 s (ms)", median(emptyProcessor),
                median(veltoProcessor), median(veltoProcessor) / median(emptyProcessor));
    std::printf("  %-40s %14.0f %10.0f\n", "threads 3 s after start", median(emptyThreads),
                median(veltoThreads));
    std::printf("velto's first start (new store and settings): first paint %.1f ms, %.1f MiB\n",
                firstStart.milliseconds, firstStart.residentMegabytes);
    return 0;
}
