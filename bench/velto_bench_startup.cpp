// Start-up to the first paint of the main window, beside an empty Qt window: each start is a fresh
// process on the same display, alternating between the two. Run it under a display server
// (`xvfb-run -a bench/velto_bench_startup`).
#include "OperationQueue.h"
#include "VLApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr char EmptyWindowMode[] = "--empty-window";
constexpr char VeltoMode[] = "--velto";
constexpr int Rounds = 9;

qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Reports the moment the first top-level window of the given kind has painted (and flushed: the
// report runs once the paint event has been handled), then quits.
class FirstPaintReporter : public QObject {
public:
    explicit FirstPaintReporter(const char* windowClass)
        : m_windowClass(windowClass)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!m_reported && event->type() == QEvent::Paint && widget &&
            widget->window()->inherits(m_windowClass)) {
            m_reported = true;
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", static_cast<long long>(monotonicNanoseconds()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    const char* m_windowClass;
    bool m_reported = false;
};

int runEmptyWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaintReporter reporter("QWidget");
    application.installEventFilter(&reporter);
    QWidget window;
    window.resize(1000, 700);
    window.show();
    return application.exec();
}

int runVelto(char* program)
{
    // What velto's own main does, with no arguments.
    int argc = 1;
    char* argv[] = {program, nullptr};
    int result = 0;
    {
        VLApplication application(argc, argv);
        FirstPaintReporter reporter("QMainWindow");
        application.installEventFilter(&reporter);
        result = application.run();
    }
    OperationQueue::shutdownAllQueues();
    return result;
}

// Milliseconds from starting the process to its first paint, or a negative number on failure.
double timeToFirstPaint(const QString& program, const char* mode, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const qint64 started = monotonicNanoseconds();
    process.start(program, {QString::fromLatin1(mode)});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("painted "))
            return double(line.mid(8).toLongLong() - started) / 1e6;
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], EmptyWindowMode) == 0)
        return runEmptyWindow(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], VeltoMode) == 0)
        return runVelto(argv[0]);

    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No display: run this under xvfb-run -a.\n");
        return 1;
    }
    // Velto keeps its store and settings between starts, as it does for the user; the first start
    // creates them and is shown on its own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    const QString program = QCoreApplication::applicationFilePath();
    std::vector<double> empty;
    std::vector<double> velto;
    double firstStart = 0;
    for (int round = 0; round <= Rounds; ++round) {
        // Each instance gets a runtime folder of its own, so that none takes another for a running one.
        QTemporaryDir runtime;
        QProcessEnvironment instance = environment;
        instance.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const double emptyTime = timeToFirstPaint(program, EmptyWindowMode, instance);
        const double veltoTime = timeToFirstPaint(program, VeltoMode, instance);
        if (emptyTime < 0 || veltoTime < 0) {
            std::fprintf(stderr, "A start did not paint within a minute.\n");
            return 1;
        }
        if (round == 0) {
            firstStart = veltoTime;
            continue;
        }
        empty.push_back(emptyTime);
        velto.push_back(veltoTime);
    }
    std::printf("start to first paint, median of %d: empty Qt window %.1f ms, Velto %.1f ms (%.2fx); Velto's "
                "first start (new store and settings) %.1f ms\n",
                Rounds, median(empty), median(velto), median(velto) / median(empty), firstStart);
    return 0;
}
