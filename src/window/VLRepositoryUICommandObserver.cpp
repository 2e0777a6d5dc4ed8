/*
 * Listens for the UI command notifications that VLRepositoryUIController posts and calls the
 * matching delegate method for those meant for its own repository. One table pairs each
 * notification name with a method, and a single loop registers a handler per row. The handlers
 * capture this, read the current delegate and compare repository IDs, because the names are the
 * same for every repository.
 */
#include "VLRepositoryUICommandObserver.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLRepositoryUICommandObserving.h"
#include "VLRepositoryUIController.h"

VLRepositoryUICommandObserver::VLRepositoryUICommandObserver(std::shared_ptr<VLGitRepository> repository,
                                                             VLRepositoryUICommandObserving* delegate)
    : m_repository(std::move(repository))
    , m_delegate(delegate)
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
    // Asserted only here; setDelegate() may pass null later, and the handlers then do nothing.
    VL_PARAMETER_ASSERT(delegate, "delegate");
    // The ID is copied once, so the handlers compare without going through the repository; with a
    // null repository m_repositoryID keeps its default value.
    if (m_repository)
        m_repositoryID = m_repository->objectID();
}

VLRepositoryUICommandObserver::~VLRepositoryUICommandObserver()
{
    // Has to come before the members are destroyed, because the handlers read m_delegate and
    // m_repositoryID.
    stopObserving();
}

// A new command takes a name in VLRepositoryUIController.h, a virtual method in
// VLRepositoryUICommandObserving and a row here; without the row this class registers no handler
// for it.
void VLRepositoryUICommandObserver::registerObservers()
{
    using Method = void (VLRepositoryUICommandObserving::*)(const Notification&);
    static const std::pair<const char*, Method> commands[] = {
        {VLRepositoryUIShowWorkingCopyNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowWorkingCopy},
        {VLRepositoryUIShowHistoryNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowHistory},
        {VLRepositoryUIShowStashesNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowStashes},
        {VLRepositoryUIShowReflogNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowReflog},
        {VLRepositoryUIShowPullRequestsNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowPullRequests},
        {VLRepositoryUIShowRepositorySettingsNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowRepositorySettings},
        {VLRepositoryUIShowBranchNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowBranch},
        {VLRepositoryUIShowTagNotification, &VLRepositoryUICommandObserving::repositoryUICommandShowTag},
        {VLRepositoryUIShowRemoteSettingsNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowRemoteSettings},
        {VLRepositoryUIShowRemoteBranchNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowRemoteBranch},
        {VLRepositoryUIShowSubmoduleSettingsNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowSubmoduleSettings},
        {VLRepositoryUIShowFileHistoryNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowFileHistory},
        {VLRepositoryUIShowBlameNotification, &VLRepositoryUICommandObserving::repositoryUICommandShowBlame},
        {VLRepositoryUIShowRawFileNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowRawFile},
        {VLRepositoryUIShowTreeNotification, &VLRepositoryUICommandObserving::repositoryUICommandShowTree},
        {VLRepositoryUIShowCommitNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandShowCommit},
        {VLRepositoryUIComposeCommitNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandComposeCommit},
        {VLRepositoryUIInvokeDiffToolNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandInvokeDiffTool},
        {VLRepositoryUIExpandAllDiffsInChangesetNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandExpandAllDiffsInChangeset},
        {VLRepositoryUICollapseAllDiffsInChangesetNotification,
         &VLRepositoryUICommandObserving::repositoryUICommandCollapseAllDiffsInChangeset},
    };
    for (const auto& [name, method] : commands) {
        // The handler copies the method pointer, as the loop variable is gone by the time a
        // notification arrives.
        registerNotificationWithName(
            QString::fromLatin1(name), [this, method](const Notification& notification) {
                // A command posted for another repository has the same name but a different ID and
                // is dropped here. The delegate is tested at delivery, so clearing it takes effect
                // without registering again. The call through the member pointer is virtual and
                // runs the delegate's override.
                if (m_delegate && VLGitNotificationManager::repositoryID(notification) == m_repositoryID)
                    (m_delegate->*method)(notification);
            });
    }
}
