/*
 * Reacts to repository and branch updates by having the git-flow commands report stopped finishes,
 * once for the repository its window shows. The observer is a child of the window controller and
 * is deleted with it.
 */
#include "VLGitFlowStoppedFinishObserver.h"

#include "VLGitFlowRepositoryCommands.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"

#include <QPointer>

VLGitFlowStoppedFinishObserver::VLGitFlowStoppedFinishObserver(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    // The configuration and the branches arrive after the window first shows.
    for (const char* name :
         {VLGitRepositoryDidUpdateNotification, VLGitRepositoryDidUpdateBranchesNotification})
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr, [self = QPointer(this)](const Notification& notification) {
                // Runs the handler on the observer's own thread, whichever thread posted the
                // notification.
                QMetaObject::invokeMethod(self, [self, notification] {
                    if (self)
                        self->repositoryDidUpdate(notification);
                });
            }));
}

void VLGitFlowStoppedFinishObserver::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLGitFlowStoppedFinishObserver(controller); });
}

void VLGitFlowStoppedFinishObserver::repositoryDidUpdate(const Notification& notification)
{
    const auto shown = m_windowController.repository();
    if (!shown || VLGitNotificationManager::repositoryID(notification) != shown->objectID() ||
        m_readRepository.lock() == shown || !shown->gitFlowConfig())
        return;
    // Remembered on success alone: an update that comes before the branches are loaded returns
    // false, and the next one tries again.
    if (VLGitFlowRepositoryCommands::forRepository(shown).tellOfStoppedFinishes())
        m_readRepository = shown;
}
