/*
 * Turns the typed pattern into ranked paths from the head commit's file listing. reload() finishes
 * at once when there is nothing to list or nothing typed; otherwise it starts a load, whose
 * finisher takes the ranked rows.
 */
#include "VLPullRequestsCommitsFileAutocompleteItemController.h"

#include "VLGitHistoryManager.h"
#include "VLHistoryFileAutocompleteItemController.h"

void VLPullRequestsCommitsFileAutocompleteItemController::reload()
{
    if (!repository() || m_headCommitHash.isEmpty()) {
        // Dropped before finishing, so a listing still under way cannot bring rows back
        // afterwards.
        dropLoad();
        finish(QStringList());
        return;
    }
    if (searchPattern().isEmpty()) {
        dropLoad();
        finish(std::nullopt);
        return;
    }
    const LoadFinisher finishLoad = startLoadWithTaskName(
        QStringLiteral("kPullRequestsCommitsFileAutocompleteBackgroundTaskNameCreateAutocompleteItems"));
    // Copied, so the answer is ranked by what was typed when this load began.
    const QString pattern = searchPattern();
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadFileEntriesForCommitHash(m_headCommitHash, [finishLoad, pattern](const QList<VLGitTreeEntry>& entries,
                                                                              const ErrorPtr& error) {
            if (error)
                finishLoad(std::nullopt);
            else
                finishLoad(VLHistoryFileAutocompleteItemController::rankedPaths(entries, pattern, MaximumNumberOfItems));
        });
}
