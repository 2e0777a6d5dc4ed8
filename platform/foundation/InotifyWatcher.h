#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

class QSocketNotifier;

// The process's one inotify instance, read on the main thread as its descriptor becomes readable.
// Watches are folders (or files) given by their path bytes; events name the watch they came from.
class InotifyWatcher {
public:
    struct Event {
        int watch = -1; // -1 for a queue overflow: events were lost
        unsigned mask = 0;
        QByteArray name; // the entry inside a watched folder; empty for the folder itself
    };

    static InotifyWatcher& sharedWatcher();
    ~InotifyWatcher();

    bool isAvailable() const { return m_descriptor >= 0; }
    // The watch of the path, -1 when inotify refuses it (gone, no permission, no watches left).
    // Symbolic links are not followed.
    int addWatch(const QByteArray& path, unsigned mask);
    void removeWatch(int watch);
    // One consumer; it runs on the main thread for each event read.
    void setEventHandler(std::function<void(const Event& event)> handler);

    // fs.inotify.max_user_watches; 8192 (the kernel's old default) when it cannot be read.
    static qint64 maximumUserWatches();

private:
    InotifyWatcher();
    void readEvents();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(const Event& event)> m_handler;
};
