/*
 * Hands unmerged entries, a version and a folder to the working tree manager and keeps the URLs it
 * reports.
 */
#include "VLGitSaveUnmergedEntriesAction.h"

#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

#include <QDir>

void VLGitSaveUnmergedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                    const QList<VLGitWorkingTreeEntry>& entries,
                                                    CompletionHandler completionHandler)
{
    const QUrl destination =
        m_destinationURL.isEmpty() ? QUrl::fromLocalFile(QDir::tempPath()) : m_destinationURL;
    // Held by the callback, so the action is still there when the URLs arrive.
    const auto self = std::static_pointer_cast<VLGitSaveUnmergedEntriesAction>(shared_from_this());
    manager.saveUnmergedEntries(
        entries, m_version, destination,
        [self, completionHandler = std::move(completionHandler)](const QList<QUrl>& createdFileURLs,
                                                                 const ErrorPtr& error) {
            // The URLs are the action's own state: set on the main thread,
            // before the action ends there.
            MainQueue::async([self, createdFileURLs] { self->m_createdFileURLs = createdFileURLs; });
            // Called after the URLs are queued: the base action's handler queues the ending in its
            // turn, behind them.
            completionHandler(error);
        });
}
