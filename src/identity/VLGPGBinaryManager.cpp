/*
 * Holds the known gpg binaries and the current default, and posts a notification when either
 * changes through the add or set methods. Binaries are told apart by path text alone, and the
 * methods that change state must run on the main thread.
 */
#include "VLGPGBinaryManager.h"

#include "Assert.h"
#include "NotificationCenter.h"

VLGPGBinaryManager& VLGPGBinaryManager::sharedManager()
{
    static VLGPGBinaryManager manager;
    return manager;
}

void VLGPGBinaryManager::addGPGBinaries(const QList<std::shared_ptr<VLGPGBinary>>& binaries)
{
    VL_ASSERT_MAIN_THREAD();
    bool added = false;
    for (const auto& binary : binaries) {
        // Also catches a path repeated within the same list, since earlier entries have been
        // appended by then.
        if (!binary || gpgBinaryForPath(binary->path()))
            continue;
        m_binaries.append(binary);
        added = true;
    }
    // One notification covers the whole list, and none is sent if nothing was new.
    if (added)
        NotificationCenter::defaultCenter().post(QString::fromLatin1(VLGPGBinariesDidUpdateNotification));
}

std::shared_ptr<VLGPGBinary> VLGPGBinaryManager::gpgBinaryForPath(const QString& path) const
{
    for (const auto& binary : m_binaries)
        if (binary->path() == path)
            return binary;
    return nullptr;
}

void VLGPGBinaryManager::setDefaultGPGBinary(const std::shared_ptr<VLGPGBinary>& binary)
{
    VL_ASSERT_MAIN_THREAD();
    // Prefers the object already in the list, so that the default and the list share one instance;
    // a binary not in the list is used as passed.
    std::shared_ptr<VLGPGBinary> managed = binary ? gpgBinaryForPath(binary->path()) : nullptr;
    if (!managed)
        managed = binary;
    const QString oldPath = m_defaultBinary ? m_defaultBinary->path() : QString();
    const QString newPath = managed ? managed->path() : QString();
    // Stored before the notification, so observers read the new default. Setting an equal path
    // posts nothing, while going from a path to null does.
    m_defaultBinary = managed;
    if (oldPath != newPath)
        NotificationCenter::defaultCenter().post(
            QString::fromLatin1(VLGPGDefaultBinaryDidUpdateNotification));
}

void VLGPGBinaryManager::removeAllGPGBinaries()
{
    VL_ASSERT_MAIN_THREAD();
    // The default is kept and no notification is posted.
    m_binaries.clear();
}
