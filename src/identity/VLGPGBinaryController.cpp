/*
 * Carries each search for gpg through three stages: the configuration is read on the main thread,
 * programs are probed on the controller's queue, and the results go back to the main thread, where
 * the managers are changed. Changing the configured program ends in the same search, so both ways
 * of setting the default share one path. The blocks capture their data by value, since they run
 * after the calling method has returned.
 */
#include "VLGPGBinaryController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGConfBinary.h"
#include "VLGPGConfBinaryManager.h"
#include "VLGPGErrors.h"
#include "VLGPGInstallationValidator.h"
#include "VLGitGPGConfig.h"
#include "VLGitGlobalConfigManager.h"

#include <QStandardPaths>

VLGPGBinaryController::VLGPGBinaryController()
    : m_queue(QStringLiteral("VLGPGBinaryControllerQueue"), 1)
{
}

VLGPGBinaryController& VLGPGBinaryController::sharedController()
{
    static VLGPGBinaryController controller;
    return controller;
}

void VLGPGBinaryController::updateDefaultGPGBinary(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // Set before the probes finish, so a loadDefaultGPGBinaryIfNeeded() call made meanwhile does
    // not queue a second search.
    m_hasLoadedDefault = true;
    const auto config = VLGitGPGConfig::globalConfig();
    const QString programPath = config ? config->programPath() : QString();
    m_queue.performBlock([programPath, completionHandler = std::move(completionHandler)] {
        QList<std::shared_ptr<VLGPGBinary>> found;
        // Candidates that fail validation are dropped without an error; only the configured
        // default reports one.
        for (const char* name : {"gpg2", "gpg"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!path.isEmpty() && VLGPGBinary::validateGPGBinaryAtPath(path, nullptr))
                found.append(VLGPGBinary::binaryWithPath(path));
        }
        // With no program configured this looks up "gpg" on PATH, so the default is often already
        // in the found list.
        const QString defaultPath = VLGPGBinary::resolvedProgramPath(programPath);
        ErrorPtr error;
        std::shared_ptr<VLGPGBinary> defaultBinary;
        if (defaultPath.isEmpty())
            error = VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGBinaryNotFoundError);
        else if (VLGPGBinary::validateGPGBinaryAtPath(defaultPath, &error))
            defaultBinary = VLGPGBinary::binaryWithPath(defaultPath);
        // A default outside PATH, say "/opt/gnupg/bin/gpg", is missing from the list and goes to
        // its front. The comparison is by path text.
        if (defaultBinary && std::none_of(found.cbegin(), found.cend(), [&](const auto& binary) {
                return binary->path() == defaultBinary->path();
            }))
            found.prepend(defaultBinary);
        // The gpgconf of the installation git signs with.
        const QString gpgConfPath = VLGPGConfBinary::gpgConfPathForGPGPath(defaultPath);
        // Stays null when there is no valid gpgconf, which does not affect the gpg default or the
        // reported error.
        std::shared_ptr<VLGPGConfBinary> gpgConf;
        if (!gpgConfPath.isEmpty() && VLGPGConfBinary::validateGPGConfBinaryAtPath(gpgConfPath, nullptr))
            gpgConf = std::make_shared<VLGPGConfBinary>(gpgConfPath);
        MainQueue::async([found, defaultBinary, gpgConf, error, completionHandler] {
            // The order matters: gpgconf is in place before the default's change is announced, and
            // the binaries are added before setDefaultGPGBinary() looks for a managed object with
            // the same path.
            VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(gpgConf);
            auto& manager = VLGPGBinaryManager::sharedManager();
            manager.addGPGBinaries(found);
            manager.setDefaultGPGBinary(defaultBinary);
            if (completionHandler)
                completionHandler(manager.defaultGPGBinary(), error);
        });
    });
}

// The handler is called without a check, so unlike the other handlers here it must not be empty.
void VLGPGBinaryController::validateInstallation(std::function<void(const ErrorPtr& error)> completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    auto validator = std::make_shared<VLGPGInstallationValidator>();
    m_queue.performBlock([validator, completionHandler = std::move(completionHandler)] {
        ErrorPtr error;
        validator->validate(&error);
        MainQueue::async([error, completionHandler] { completionHandler(error); });
    });
}

void VLGPGBinaryController::loadDefaultGPGBinaryIfNeeded()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_hasLoadedDefault)
        updateDefaultGPGBinary();
}

void VLGPGBinaryController::setGPGBinaryProgramPath(const QString& programPath,
                                                    CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    const auto config = VLGitGPGConfig::globalConfig();
    // Nothing needs writing when the value is the same, but the search still runs, because PATH or
    // the files may have changed. Without a configuration object the value is written.
    if (config && config->programPath() == programPath) {
        updateDefaultGPGBinary(std::move(completionHandler));
        return;
    }
    VLGitGlobalConfigManager::sharedManager().setGlobalConfigValues(
        {{QStringLiteral("gpg.program"), programPath.isEmpty() ? QVariant() : QVariant(programPath)}},
        [this, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // A failed write leaves the default as it was. The handler then gets that default
            // together with the error, so a binary passed to it does not by itself mean success.
            if (error) {
                if (completionHandler)
                    completionHandler(VLGPGBinaryManager::sharedManager().defaultGPGBinary(), error);
                return;
            }
            // Reads the configuration anew, and asserts the main thread, so this callback has to
            // arrive there.
            updateDefaultGPGBinary(completionHandler);
        });
}
