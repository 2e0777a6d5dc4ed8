/*
 * Searches for git executables on a private serial queue and hands the result to the shared
 * manager on the main thread. The queue's block touches no member; it passes its findings to a
 * main-thread block, which merges them into the manager's list and then calls the handler. Setting
 * a default takes another path: the choice goes into the user defaults first, then into the
 * manager.
 */
#include "VLGitBinaryController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "UserDefaults.h"
#include "VLGitBinaryLoader.h"
#include "VLGitBinaryManager.h"
#include "VLHelpers.h"
#include "ZODivBinary.h"

VLGitBinaryController::VLGitBinaryController() = default;
VLGitBinaryController::~VLGitBinaryController() = default;

// Made on the first load, so a controller that only sets a default never creates a queue.
OperationQueue& VLGitBinaryController::queue()
{
    if (!m_queue)
        m_queue = OperationQueue::serialQueue(
            VLHelpers::makeQueueNameWithName(QStringLiteral("VLGitBinaryControllerQueue")));
    return *m_queue;
}

void VLGitBinaryController::loadAvailableGitBinaries(CompletionHandler completionHandler)
{
    const std::weak_ptr<int> lifetime = m_lifetime;
    queue().performBlock([this, lifetime, completionHandler = std::move(completionHandler)] {
        const QList<VLGitBinaryPtr> binaries =
            VLGitBinaryLoader::loadGitBinariesWithAdditionalPaths(ZODivBinary::defaultSearchFolderPaths());
        MainQueue::async([this, lifetime, binaries, completionHandler] {
            // The controller is used and destroyed on the main thread, where this block runs too,
            // so it can't vanish between the test and the call.
            if (lifetime.lock())
                controllerDidLoadGitBinaries(binaries, completionHandler);
        });
    });
}

void VLGitBinaryController::controllerDidLoadGitBinaries(const QList<VLGitBinaryPtr>& gitBinaries,
                                                         const CompletionHandler& completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    manager.addGitBinaries(gitBinaries);
    // The handler gets the manager's whole list, so a git added earlier is passed on even when
    // this search didn't find it.
    if (completionHandler)
        completionHandler(manager.allGitBinaries());
}

bool VLGitBinaryController::canSetSystemBinaryAsDefault() const
{
    return VLGitBinary::isSystemGitBinaryInstalled();
}

void VLGitBinaryController::setSystemGitBinaryAsDefault()
{
    if (const VLGitBinaryPtr system = VLGitBinary::systemGitBinary())
        setGitBinaryAsDefault(system);
}

void VLGitBinaryController::setGitBinaryAsDefault(const VLGitBinaryPtr& binary)
{
    VL_PARAMETER_ASSERT(binary, "gitBinary");
    if (!binary || !binary->isValid())
        return;
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsGitBinary),
                                                  binary->path());
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    // Added first because setDefaultGitBinary() looks the path up but doesn't extend the list.
    manager.addGitBinary(binary);
    manager.setDefaultGitBinary(binary);
}
