/*
 * Hands blocks to the thread of the application object through Qt's queued calls. Without an
 * application object both async and sync return without running the block.
 */
#include "MainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace MainQueue {

void async(std::function<void()> block)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
}

void sync(const std::function<void()>& block)
{
    // A blocking queued call to the current thread would deadlock.
    if (isMainThread()) {
        block();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, block, Qt::BlockingQueuedConnection);
}

bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace MainQueue
