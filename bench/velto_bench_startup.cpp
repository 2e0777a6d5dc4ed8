// Start-up to the first paint of Velto's first window (the Welcome window on a first start, the main
// window on every later one, as a user who went through getting started sees), and its memory once idle,
// beside an empty Qt window of a program linked with Qt alone: each start is a fresh process on the same
// display, alternating between the two. Run it under a display server (`xvfb-run -a
// bench/velto_bench_startup`).
#include "BenchFirstPaintReporter.h"
#include "OperationQueue.h"
#include "VLApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr char VeltoMode[] = "--velto";
constexpr int Rounds = 9;

int runVelto(char* program)
{
    // What velto's own main does, with no arguments.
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
    double milliseconds = -1;         // to the first paint; negative on failure
    double processorMilliseconds = 0; // of the process's threads until then
    double residentMegabytes = 0;
    QByteArray windowClass;
    double threadsAtPaint = 0;
    double threadsIdle = 0;
};

Start start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const qint64 started = BenchFirstPaintReporter::monotonicNanoseconds();
    process.start(program, arguments);
    Start result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("painted ")) {
            const QList<QByteArray> fields = line.split(' ');
            result.milliseconds = double(fields.value(1).toLongLong() - started) / 1e6;
            result.processorMilliseconds = double(fields.value(2).toLongLong()) / 1e6;
            result.windowClass = fields.value(3);
            result.threadsAtPaint = fields.value(4).toDouble();
        } else if (line.startsWith("rss ")) {
            const QList<QByteArray> fields = line.split(' ');
            result.residentMegabytes = fields.value(1).toDouble() / 1024;
            result.threadsIdle = fields.value(2).toDouble();
        }
    }
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    const QString emptyWindow =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velto-bench-empty-window"));
    // Velto keeps its store and settings between starts, as it does for the user; the first start
    // creates them and is shown on its own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    const QString program = QCoreApplication::applicationFilePath();
    std::vector<double> emptyTimes, veltoTimes, emptyProcessor, veltoProcessor, emptyMemory, veltoMemory,
        emptyThreadsAtPaint, veltoThreadsAtPaint, emptyThreadsIdle, veltoThreadsIdle;
    Start firstStart;
    QByteArray veltoWindowClass;
    for (int round = 0; round <= Rounds; ++round) {
        // Each instance gets a runtime folder of its own, so that none takes another for a running one.
        QTemporaryDir runtime;
        QProcessEnvironment instance = environment;
        instance.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const Start empty = start(emptyWindow, {}, instance);
        const Start velto = start(program, {QString::fromLatin1(VeltoMode)}, instance);
        if (empty.milliseconds < 0 || velto.milliseconds < 0) {
            std::fprintf(stderr, "A start did not paint within a minute.\n");
            return 1;
        }
        if (round == 0) {
            firstStart = velto;
            // Later starts are a returning user's, who went through getting started once.
            QSettings(home.filePath(QStringLiteral("config/Velto/Velto.conf")), QSettings::IniFormat)
                .setValue(QStringLiteral("VLUserDefaultsGettingStartedPassed"), true);
            continue;
        }
        emptyTimes.push_back(empty.milliseconds);
        veltoTimes.push_back(velto.milliseconds);
        emptyProcessor.push_back(empty.processorMilliseconds);
        veltoProcessor.push_back(velto.processorMilliseconds);
        veltoWindowClass = velto.windowClass;
        emptyMemory.push_back(empty.residentMegabytes);
        veltoMemory.push_back(velto.residentMegabytes);
        emptyThreadsAtPaint.push_back(empty.threadsAtPaint);
        veltoThreadsAtPaint.push_back(velto.threadsAtPaint);
        emptyThreadsIdle.push_back(empty.threadsIdle);
        veltoThreadsIdle.push_back(velto.threadsIdle);
    }
    std::printf("start to first paint, median of %d: empty Qt window %.1f ms, Velto %.1f ms (%.2fx, %s); "
                "Velto's first start (new store and settings) %.1f ms (%s)\n",
                Rounds, median(emptyTimes), median(veltoTimes), median(veltoTimes) / median(emptyTimes),
                veltoWindowClass.constData(), firstStart.milliseconds, firstStart.windowClass.constData());
    // Processor time is what the start itself costs, less swayed by a busy machine than the wall time.
    std::printf("processor time to first paint, median: empty Qt window %.1f ms, Velto %.1f ms (%.2fx)\n",
                median(emptyProcessor), median(veltoProcessor),
                median(veltoProcessor) / median(emptyProcessor));
    std::printf("resident memory a second after the first paint: empty Qt window %.1f MiB, Velto %.1f MiB "
                "(%.2fx)\n",
                median(emptyMemory), median(veltoMemory), median(veltoMemory) / median(emptyMemory));
    // Each thread is a clone, a stack and often a malloc arena of its own.
    std::printf(
        "threads at the first paint, median: empty Qt window %.0f, Velto %.0f; a second later: %.0f, %.0f\n",
        median(emptyThreadsAtPaint), median(veltoThreadsAtPaint), median(emptyThreadsIdle),
        median(veltoThreadsIdle));
    return 0;
}
