#pragma once

#include <QObject>

// Prints "painted <monotonic ns> <processor ns of all threads> <window class> <threads>" once the
// first top-level window has painted (the paint event has been handled), then, after 3 s of idling
// (when the start-up benchmark reads the idle memory), "rss <kB> <threads>" and quits the application.
class BenchFirstPaintReporter : public QObject {
public:
    static qint64 monotonicNanoseconds();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_reported = false;
};
