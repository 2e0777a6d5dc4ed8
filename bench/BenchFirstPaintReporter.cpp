#include "BenchFirstPaintReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace {

constexpr int IdleMilliseconds = 3000;

// A field of /proc/self/status ("VmRSS", "Threads"), its first word.
QByteArray statusField(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "0";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0);
    }
    return "0";
}

// With VELTO_BENCH_MEMORY_DUMP naming a path prefix, the process's mappings (smaps) and malloc's
// arenas (malloc_info) at the moment its memory is read, for a look at where the pages are.
void dumpMemory()
{
    const QByteArray prefix = qgetenv("VELTO_BENCH_MEMORY_DUMP");
    if (prefix.isEmpty())
        return;
    const QByteArray stem = prefix + '.' + QByteArray::number(qint64(QCoreApplication::applicationPid()));
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QFile copy(QString::fromLocal8Bit(stem + ".smaps"));
    if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
        copy.write(smaps.readAll());
    // Each thread's name and where it waits (its stack pointer is the next to last field).
    QFile threads(QString::fromLocal8Bit(stem + ".threads"));
    if (threads.open(QIODevice::WriteOnly)) {
        for (const QString& task :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
            QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(task));
            if (name.open(QIODevice::ReadOnly) && call.open(QIODevice::ReadOnly))
                threads.write(name.readAll().trimmed() + ' ' + call.readAll());
        }
    }
    if (FILE* arenas = std::fopen(stem + ".malloc", "w")) {
        malloc_info(0, arenas);
        std::fclose(arenas);
    }
}

} // namespace

qint64 BenchFirstPaintReporter::monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool BenchFirstPaintReporter::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!m_reported && event->type() == QEvent::Paint && widget && widget->window()->isVisible()) {
        m_reported = true;
        QTimer::singleShot(0, [windowClass = QByteArray(widget->window()->metaObject()->className())] {
            timespec processor{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
            std::printf("painted %lld %lld %s %s\n", static_cast<long long>(monotonicNanoseconds()),
                        static_cast<long long>(processor.tv_sec) * 1000000000 + processor.tv_nsec,
                        windowClass.constData(), statusField("Threads").constData());
            std::fflush(stdout);
            QTimer::singleShot(IdleMilliseconds, [] {
                const QByteArray resident = statusField("VmRSS");
                const QByteArray threads = statusField("Threads");
                // After the figures, which the dump's own buffers would swell.
                dumpMemory();
                std::printf("rss %s %s\n", resident.constData(), threads.constData());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    }
    return false;
}
