/*
 * Alternates short turns of the event loop, about 10 ms at most, with 200 µs sleeps, checking the
 * condition before each turn and once more after the deadline.
 */
#include "MainQueuePump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool pumpMainQueueUntil(const std::function<bool()>& condition, int timeoutMilliseconds)
{
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

void drainMainQueue()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
