/*
 * Runs a subclass's command on the entries it accepts and asks for the reloads that follow. main()
 * notes the submodules, filters the entries and starts performCommand(), whose answer ends the
 * action on the main queue. The finish and failure hooks set the reload flags before they hand on
 * to the base class.
 */
#include "VLGitWorkingTreeEntriesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

QList<VLGitWorkingTreeEntry> VLGitWorkingTreeEntriesAction::validWorkingTreeEntriesFromEntries(
    const QList<VLGitWorkingTreeEntry>& entries) const
{
    QList<VLGitWorkingTreeEntry> valid;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (acceptsEntry(entry))
            valid.append(entry);
    }
    return valid;
}

void VLGitWorkingTreeEntriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    m_submoduleEntries.clear();
    // Looks at the entries as given, so a submodule the filter turns down still leads to a
    // submodule reload.
    for (const VLGitWorkingTreeEntry& entry : m_entries) {
        if (entry.isSubmodule())
            m_submoduleEntries.append(entry);
    }
    // The manager answers on a worker thread; the action ends on the main thread.
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // Called even when no entry passes the filter. The callback holds the manager, which keeps it
    // alive until the answer.
    performCommand(*manager, validWorkingTreeEntriesFromEntries(m_entries),
                   [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
                       MainQueue::async([ending, error] { ending(error); });
                   });
}

void VLGitWorkingTreeEntriesAction::setReloadFlags()
{
    setNeedsReloadWorkingTreeStatus(true);
    if (!m_submoduleEntries.isEmpty())
        setNeedsReloadSubmodules(true);
}

void VLGitWorkingTreeEntriesAction::actionDidFinish()
{
    setReloadFlags();
    VLGitAction::actionDidFinish();
}

void VLGitWorkingTreeEntriesAction::actionDidFailWithError(const ErrorPtr& error)
{
    if (reloadsAfterFailure())
        setReloadFlags();
    VLGitAction::actionDidFailWithError(error);
}
