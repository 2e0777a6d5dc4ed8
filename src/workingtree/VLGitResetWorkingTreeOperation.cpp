/*
 * Resets the repository to a revision through the working-tree manager. The revision and mode are
 * stored at construction; execute() converts the mode to git's form, makes the call and reports a
 * failure.
 */
#include "VLGitResetWorkingTreeOperation.h"

#include "VLGitHelpers.h"
#include "ZODivWorkingTreeManager.h"

// The entry list given to the base class is empty because the reset is described by a revision and
// a mode, not by chosen entries.
VLGitResetWorkingTreeOperation::VLGitResetWorkingTreeOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, qint64 mode)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_revision(std::move(revision))
    , m_mode(mode)
{
}

std::shared_ptr<VLGitResetWorkingTreeOperation>
VLGitResetWorkingTreeOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& revision, qint64 mode)
{
    return std::make_shared<VLGitResetWorkingTreeOperation>(std::move(managedObjectContext), repository,
                                                            revision, mode);
}

QString VLGitResetWorkingTreeOperation::title() const
{
    return QStringLiteral("Reset Working Tree");
}

void VLGitResetWorkingTreeOperation::execute()
{
    // The range is checked while the mode is still signed: cast first, -1 would become a huge
    // unsigned number. Modes 0 to 4 go through the helper, so 3 is converted by it, while -1 or 5
    // give 0 without calling it.
    const unsigned gitMode =
        m_mode >= 0 && m_mode <= 4 ? VLGitHelpers::gitResetModeFromResetMode(unsigned(m_mode)) : 0;
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .resetToRevision(m_revision, ZODivResetMode(gitMode), &error))
        finishWithError(error);
}
