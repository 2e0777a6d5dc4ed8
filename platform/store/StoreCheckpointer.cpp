#include "StoreCheckpointer.h"

#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// SQLite's own checkpoint size: the log is copied once it holds this many pages.
constexpr int CheckpointFrames = 1000;
// Saves that follow each other closely are one burst of work; the copy waits for its end...
constexpr auto QuietTime = std::chrono::milliseconds(500);
// ...unless the saves keep the log growing past this: then it goes at once, beside them.
constexpr int UrgentFrames = 16 * CheckpointFrames;

} // namespace

StoreCheckpointer::StoreCheckpointer(const QString& filePath)
    : m_filePath(filePath.toUtf8())
{
}

StoreCheckpointer::~StoreCheckpointer()
{
    {
        std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool StoreCheckpointer::noteCommit(int frames)
{
    std::lock_guard lock(m_mutex);
    if (m_cannotOpen)
        return frames < CheckpointFrames;
    m_frames = frames;
    m_lastCommit = std::chrono::steady_clock::now();
    if (frames < CheckpointFrames)
        return true;
    m_isDue = true;
    wakeThread();
    return true;
}

void StoreCheckpointer::syncMadeFiles()
{
    std::lock_guard lock(m_mutex);
    m_isSyncDue = true;
    wakeThread();
}

void StoreCheckpointer::wakeThread()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_wake.notify_one();
}

void StoreCheckpointer::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_isStopping) {
        if (m_isSyncDue) {
            m_isSyncDue = false;
            lock.unlock();
            syncFiles();
            lock.lock();
            continue;
        }
        if (!m_isDue) {
            m_wake.wait(lock);
            continue;
        }
        const auto quietSince = m_lastCommit + QuietTime;
        if (m_frames < UrgentFrames && std::chrono::steady_clock::now() < quietSince) {
            m_wake.wait_until(lock, quietSince);
            continue;
        }
        m_isDue = false;
        lock.unlock();
        checkpoint();
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void StoreCheckpointer::checkpoint()
{
    if (!m_db) {
        // A read first: a connection finds the log only when it begins to read.
        if (sqlite3_open_v2(m_filePath.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            std::lock_guard lock(m_mutex);
            m_cannotOpen = true;
            return;
        }
    }
    // Passive: copies what no reader still needs and waits for nobody; the next commit that finds
    // the log copied starts it again from its beginning.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// The store, its log and the folder that names them; a store closed before this syncs its file as
// its last connection copies the log in.
void StoreCheckpointer::syncFiles() const
{
    const QByteArray folder = QFileInfo(QString::fromUtf8(m_filePath)).path().toUtf8();
    for (const QByteArray& path : {m_filePath + "-wal", m_filePath, folder}) {
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
