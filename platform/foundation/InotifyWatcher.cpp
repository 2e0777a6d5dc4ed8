/*
 * Turns the kernel's queue of inotify records into calls of one handler. A single descriptor
 * serves every watch; when it becomes readable, the notifier runs readEvents, which empties the
 * queue record by record. If inotify could not be set up, the descriptor stays negative, addWatch
 * answers -1 and removeWatch does nothing.
 */
#include "InotifyWatcher.h"

#include "Assert.h"
#include "MainQueue.h"

#include <QFile>
#include <QSocketNotifier>
#include <sys/inotify.h>
#include <unistd.h>

// IN_NONBLOCK is what lets the loop in readEvents end: with the queue empty, read fails instead of
// blocking the thread.
InotifyWatcher::InotifyWatcher()
    : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_descriptor < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readEvents(); });
}

InotifyWatcher::~InotifyWatcher()
{
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

InotifyWatcher& InotifyWatcher::sharedWatcher()
{
    // The notifier belongs to the thread that constructs it, so the first call decides where
    // events are delivered.
    VL_ASSERT_MAIN_THREAD();
    static InotifyWatcher watcher;
    return watcher;
}

int InotifyWatcher::addWatch(const QByteArray& path, unsigned mask)
{
    if (m_descriptor < 0)
        return -1;
    // Watching a file already watched returns the same watch number and replaces its mask, unless
    // the mask holds IN_MASK_ADD.
    return inotify_add_watch(m_descriptor, path.constData(), mask | IN_DONT_FOLLOW);
}

void InotifyWatcher::removeWatch(int watch)
{
    if (m_descriptor >= 0 && watch >= 0)
        inotify_rm_watch(m_descriptor, watch);
}

void InotifyWatcher::setEventHandler(std::function<void(const Event& event)> handler)
{
    m_handler = std::move(handler);
}

void InotifyWatcher::readEvents()
{
    // Aligned for inotify_event, because the records are read in place through a cast pointer.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer, sizeof buffer);
        if (length <= 0)
            return; // EAGAIN: everything read
        for (ssize_t offset = 0; offset < length;) {
            const auto* raw = reinterpret_cast<const inotify_event*>(buffer + offset);
            Event event;
            event.watch = raw->mask & IN_Q_OVERFLOW ? -1 : raw->wd;
            event.mask = raw->mask;
            if (raw->len > 0)
                event.name = QByteArray(raw->name); // NUL-padded
            // Records vary in length: with a 16-byte header and len 16, the next one starts 32
            // bytes on. len counts the padding after the name as well.
            offset += ssize_t(sizeof(inotify_event) + raw->len);
            if (m_handler)
                m_handler(event);
        }
    }
}

qint64 InotifyWatcher::maximumUserWatches()
{
    QFile file(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
    bool isNumber = false;
    const qint64 value = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&isNumber) : 0;
    return isNumber && value > 0 ? value : 8192;
}
