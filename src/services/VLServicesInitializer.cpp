/*
 * Brings the hosting-service records into shape at start-up and, after a store rebuild, restores
 * the accounts from their backup file. The backup's location is configured first, even when no
 * store is open. The record steps then run in a fixed order, and the first failure ends the
 * start-up step before any restore or token refresh. A failed restore is only logged and kept for
 * restoreError().
 */
#include "VLServicesInitializer.h"

#include "Assert.h"
#include "KDEnvironment.h"
#include "ManagedObjectContext.h"
#include "VLLog.h"
#include "VLServiceConfig.h"
#include "VLServiceManager.h"

#include <QDir>
#include <QFile>

// Either callback may be empty; initialize() tests each one first, because calling an empty
// std::function throws.
VLServicesInitializer::VLServicesInitializer(std::function<bool()> storeWasRebuilt, QString dataDirectory,
                                             std::function<void()> startTokenRefresh)
    : m_storeWasRebuilt(std::move(storeWasRebuilt))
    , m_dataDirectory(std::move(dataDirectory))
    , m_startTokenRefresh(std::move(startTokenRefresh))
{
}

// QFile::copy() never overwrites, and the older files stay where they are. With only a
// first-version file present, both newer names are created from it; an existing current file is
// left untouched.
void VLServicesInitializer::configureBackupFileURL() const
{
    const QDir folder(m_dataDirectory.isEmpty() ? KDApplicationDataDirectory() : m_dataDirectory);
    const QString version1 = folder.filePath(QString::fromLatin1(VLServiceAccountsVersion1BackupFileName));
    const QString version2 = folder.filePath(QString::fromLatin1(VLServiceAccountsVersion2BackupFileName));
    const QString version3 = folder.filePath(QString::fromLatin1(VLServiceAccountsBackupFileName));
    // Two hops, so that a first-version file reaches the current name; a failed copy leaves no
    // backup, which a later restore reports.
    if (!QFile::exists(version2) && QFile::exists(version1))
        QFile::copy(version1, version2);
    if (!QFile::exists(version3) && QFile::exists(version2))
        QFile::copy(version2, version3);
    VLServiceConfig& config = VLServiceConfig::sharedConfig();
    config.backupFormat = 3;
    config.backupFileURL = QUrl::fromLocalFile(version3);
    config.configureGitHubApplication();
}

bool VLServicesInitializer::initialize(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    configureBackupFileURL();
    const auto context = ManagedObjectContext::mainContext();
    // Without an open store there is nothing to bring into shape; the backup waits.
    if (!context)
        return true;
    const VLServiceManager services(context);
    const VLServiceAccountManager accounts(context);
    // The || chain stops at the first failure, with its error passed to the caller. Private
    // services come last, so that those left without an account by the deletion before can go in
    // the same start.
    if (!services.createPublicServicesIfNeeded(error) ||
        !services.updateServiceDefaultsForAllServices(error) ||
        !accounts.deleteServiceAccountsMarkedForDeletion(error) ||
        !services.deleteAllOrphanedPrivateServices(error))
        return false;
    const QString backupPath = VLServiceConfig::sharedConfig().backupFileURL.toLocalFile();
    if (m_storeWasRebuilt && m_storeWasRebuilt() && QFile::exists(backupPath)) {
        VLServiceAccountsRestoreResult restored;
        // A separate error keeps a failed restore out of the caller's: initialize() still returns
        // true and goes on to the token refresh.
        ErrorPtr restoreError;
        if (!accounts.restoreBackupFromFileAtURL(VLServiceConfig::sharedConfig().backupFileURL, &restored,
                                                 &restoreError)) {
            m_restoreError = restoreError;
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("Restoring service accounts failed: %1")
                             .arg(restoreError ? restoreError->debugDescription() : QString()));
        } else {
            m_restoreResult = restored;
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("Restored %1 service account(s); skipped: %2")
                             .arg(restored.restoredCount)
                             .arg(restored.skipped.join(QStringLiteral(", "))));
        }
    }
    // Reached only with an open store and after any restore, so the refresh can see restored
    // accounts too.
    if (m_startTokenRefresh)
        m_startTokenRefresh();
    return true;
}
