#include "VLGitDiscardSafeguard.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Records are told apart by their file names, which are unique.
struct HeldRecords {
    std::mutex mutex;
    QSet<QString> names;
};

// Made before main, so that it outlives the undo steps holding safeguards: those go with
// function-local statics as the process ends.
HeldRecords heldRecords;

void release(const QString& recordPath)
{
    if (recordPath.isEmpty())
        return;
    QFile::remove(recordPath);
    const std::lock_guard lock(heldRecords.mutex);
    heldRecords.names.remove(QFileInfo(recordPath).fileName());
}

} // namespace

VLGitDiscardSafeguard::VLGitDiscardSafeguard(std::shared_ptr<const ZODivWorkingTreeSnapshot> snapshot)
    : m_snapshot(std::move(snapshot))
{
}

VLGitDiscardSafeguard::~VLGitDiscardSafeguard()
{
    release(m_recordPath);
}

void VLGitDiscardSafeguard::setRecordPath(const QString& path)
{
    if (path.isEmpty())
        return;
    {
        const std::lock_guard lock(heldRecords.mutex);
        heldRecords.names.insert(QFileInfo(path).fileName());
    }
    const std::lock_guard lock(m_mutex);
    m_recordPath = path;
}

bool VLGitDiscardSafeguard::isHeld(const QString& recordPath)
{
    const std::lock_guard lock(heldRecords.mutex);
    return heldRecords.names.contains(QFileInfo(recordPath).fileName());
}
