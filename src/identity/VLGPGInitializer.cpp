#include "VLGPGInitializer.h"

#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigManager.h"
#include "VLLog.h"

bool VLGPGInitializer::initialize(ErrorPtr*)
{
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
