/*
 * Prepares the key manager at start-up and links two notifications into a chain. A changed global
 * git configuration makes the binary controller look for gpg again, and if that changes the
 * default executable, the second observer reloads the keys. The observers live through the two
 * tokens, which uninitialize gives up.
 */
#include "VLGPGInitializer.h"

#include "KDEnvironment.h"
#include "ManagedObjectContext.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigManager.h"
#include "VLLog.h"

#include <QDir>

VLGPGInitializer::VLGPGInitializer(std::function<bool()> needsRestoreBackup, QString dataDirectory)
    : m_needsRestoreBackup(std::move(needsRestoreBackup))
    , m_dataDirectory(std::move(dataDirectory))
{
}

bool VLGPGInitializer::initialize(ErrorPtr* error)
{
    auto& keys = VLGPGKeyManager::sharedManager();
    const QDir folder(m_dataDirectory.isEmpty() ? KDApplicationDataDirectory() : m_dataDirectory);
    // This has to come before the restore: with an empty path restoreBackup returns at once and
    // restores nothing.
    keys.setBackupFilePath(folder.filePath(QString::fromLatin1(VLGPGKeysBackupFileName)));
    if (ManagedObjectContext::mainContext() && m_needsRestoreBackup && m_needsRestoreBackup()) {
        ErrorPtr restoreError;
        // restoreBackup can also answer none without an error, when there is no background
        // context, hence the second test. A failure is logged and handed to the caller, but
        // start-up goes on: the observers are still added and the result is true.
        if (!keys.restoreBackup(&restoreError) && restoreError) {
            VLLog::write(VLLog::Category::Default, restoreError->debugDescription());
            setError(error, restoreError);
        }
    }
    auto& center = NotificationCenter::defaultCenter();
    m_globalConfigToken = center.addObserver(QString::fromLatin1(VLGitGlobalConfigDidUpdateNotification),
                                             nullptr, [](const Notification&) {
                                                 auto& controller = VLGPGBinaryController::sharedController();
                                                 if (controller.hasLoadedDefaultGPGBinary())
                                                     controller.updateDefaultGPGBinary();
                                             });
    m_defaultBinaryToken = center.addObserver(
        QString::fromLatin1(VLGPGDefaultBinaryDidUpdateNotification), nullptr, [](const Notification&) {
            VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([](const ErrorPtr& error) {
                if (error)
                    VLLog::write(VLLog::Category::Default, error->debugDescription());
            });
        });
    return true;
}

void VLGPGInitializer::uninitialize()
{
    m_globalConfigToken.reset();
    m_defaultBinaryToken.reset();
}
