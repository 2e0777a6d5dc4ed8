#include "VLAppleEventInitializer.h"

#include "VLAppleEventController.h"
#include "VLAppleEventManager.h"
#include "VLApplicationController.h"
#include "VLCloneRepoAppleEventURLHandler.h"
#include "VLVeltoShowServicesAppleEventURLHandler.h"

bool VLAppleEventInitializer::initialize(ErrorPtr*)
{
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLCloneRepoAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::OpenRepository), [](const VLAppleEvent& event) {
            const QUrl url = event.arguments().isEmpty() ? QUrl() : QUrl(event.arguments().last());
            if (url.isValid())
                VLApplicationController::sharedController().openGitRepositoryURL(url);
        });
    // Last: it takes only its own host.
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLVeltoShowServicesAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::ShowServices),
        [](const VLAppleEvent&) { VLApplicationController::sharedController().showServicesInNewWindow(); });
    return true;
}
