#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// Copies a store's write-ahead log back into its file away from the saves. SQLite does it inside the
// commit that takes the log past its checkpoint size, and that commit then took 30-40 ms instead of
// 1-2. Here it runs once the saves have paused, on a thread and a connection of its own, so no read
// or save waits for it. A commit is durable once in the log, so a process killed before the copy
// loses nothing. The thread starts with the first copy (or sync) that is due.
class StoreCheckpointer {
public:
    explicit StoreCheckpointer(const QString& filePath);
    // Stops without copying: closing the store's connection copies what is left.
    ~StoreCheckpointer();
    StoreCheckpointer(const StoreCheckpointer&) = delete;
    StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

    // Told by each commit with the frames the log then holds. False when the log is due for its copy
    // and none can run here (the connection would not open): then the committing connection copies it.
    bool noteCommit(int frames);
    // Told once a new store's files were made without syncing: they are synced on the thread here,
    // so that the thread that made them does not wait for the disk.
    void syncMadeFiles();

private:
    // With the mutex held.
    void wakeThread();
    void run();
    void checkpoint();
    void syncFiles() const;

    const QByteArray m_filePath;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_lastCommit;
    int m_frames = 0;
    bool m_isDue = false;
    bool m_isSyncDue = false;
    bool m_isStopping = false;
    bool m_cannotOpen = false;
    sqlite3* m_db = nullptr; // the thread's own
    std::thread m_thread;
};
