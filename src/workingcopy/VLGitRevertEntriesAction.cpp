/*
 * Forwards the entries to the manager with the revision, HEAD unless set, and the safeguard; the
 * manager receives the completion handler.
 */
#include "VLGitRevertEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitRevertEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                              const QList<VLGitWorkingTreeEntry>& entries,
                                              CompletionHandler completionHandler)
{
    manager.revertEntries(entries, m_revision, m_safeguard, std::move(completionHandler));
}
