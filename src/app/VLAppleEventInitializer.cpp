/*
 * Pairs each URL handler, which recognises a URL and makes an event of it, with a callback for the
 * resulting action. The two meet only through the action number: the handlers go to the event
 * manager, the callbacks to the event controller. The callbacks capture nothing and fetch the
 * shared objects they need when an event arrives.
 */
#include "VLAppleEventInitializer.h"

#include "VLAppleEventController.h"
#include "VLAppleEventManager.h"
#include "VLApplicationController.h"
#include "VLCloneRepoAppleEventURLHandler.h"
#include "VLServiceNotificationManager.h"
#include "VLVeltoServiceAccountAuthorizationAppleEventURLHandler.h"
#include "VLVeltoShowBookmarksAppleEventURLHandler.h"
#include "VLVeltoShowRepositoryAppleEventURLHandler.h"
#include "VLVeltoShowServicesAppleEventURLHandler.h"

// Not meant to be repeated: a second run would append every URL handler again, while the callbacks
// would merely be replaced.
bool VLAppleEventInitializer::initialize(ErrorPtr*)
{
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLCloneRepoAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::OpenRepository), [](const VLAppleEvent& event) {
            // The last argument is taken as the repository's URL. An empty list gives a default
            // QUrl, which is invalid, so nothing is opened.
            const QUrl url = event.arguments().isEmpty() ? QUrl() : QUrl(event.arguments().last());
            if (url.isValid())
                VLApplicationController::sharedController().openGitRepositoryURL(url);
        });
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLVeltoServiceAccountAuthorizationAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::AuthorizedServiceAccount), [](const VLAppleEvent& event) {
            // With fewer than two arguments the event is dropped, though dispatching still counts
            // it as handled. Given three, the first and third are passed on and the middle one is
            // ignored.
            if (event.arguments().size() >= 2)
                VLServiceNotificationManager::sharedManager().postServiceAccountDidAuthorizeNotificationWithAuthCode(
                    event.arguments().first(), event.arguments().last());
        });
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLVeltoShowBookmarksAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::ShowRepositoriesManager),
        [](const VLAppleEvent&) { VLApplicationController::sharedController().showBookmarksInNewWindow(); });
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLVeltoShowRepositoryAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::ShowRepository), [](const VLAppleEvent& event) {
            // value(0) yields an empty string when there are no arguments, where at(0) would be
            // out of range.
            VLApplicationController::sharedController().showRepositoryWithUUID(event.arguments().value(0));
        });
    // Last: it takes only its own host.
    VLAppleEventManager::sharedManager().addAppleEventURLHandler(
        std::make_shared<VLVeltoShowServicesAppleEventURLHandler>());
    VLAppleEventController::sharedController().setHandlerForEventAction(
        qint64(VLAppleEventAction::ShowServices),
        [](const VLAppleEvent&) { VLApplicationController::sharedController().showServicesInNewWindow(); });
    return true;
}
