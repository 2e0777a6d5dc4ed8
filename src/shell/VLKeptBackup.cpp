/*
 * Ties a backup's folder to an object's lifetime through the shared manager's removeBackup.
 */
#include "VLKeptBackup.h"

#include "VLBackupManager.h"

VLKeptBackup::VLKeptBackup(VLBackupInfo info)
    : m_info(std::move(info))
{
}

VLKeptBackup::~VLKeptBackup()
{
    VLBackupManager::sharedManager().removeBackup(m_info);
}
