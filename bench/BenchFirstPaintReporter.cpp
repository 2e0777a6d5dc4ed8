#include "BenchFirstPaintReporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

constexpr int IdleMilliseconds = 1000;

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
                std::printf("rss %s %s\n", statusField("VmRSS").constData(),
                            statusField("Threads").constData());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        });
    }
    return false;
}
