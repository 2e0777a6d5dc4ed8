/*
 * Creates a branch from a starting revision without checking it out. validate() tests the name and
 * start through the validator; main() then calls the branch manager, whose answer is taken back to
 * the main queue and ends the action as finished or failed.
 */
#include "VLGitCreateBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitBranchManager.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitRepository.h"

VLGitCreateBranchAction::VLGitCreateBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 QString name, QString startingRevision, unsigned options)
    : VLGitAction(repository)
    , m_name(std::move(name))
    , m_startingRevision(std::move(startingRevision))
    , m_options(options)
{
}

bool VLGitCreateBranchAction::validate(ErrorPtr* error)
{
    VLGitCreateBranchActionValidator validator(repository());
    validator.refName = m_name;
    validator.startingRevision = m_startingRevision;
    if (validator.validate(error))
        return true;
    if (error)
        *error = VLAppErrors::titledValidationError(*error,
                                                    QStringLiteral("Can't Create Branch “%1”").arg(m_name));
    return false;
}

QString VLGitCreateBranchAction::startPoint() const
{
    // Looked up when main() runs, not at construction, so the repository's records at that moment
    // decide which full ref name the revision stands for.
    return repository()->fullRefNameForRevision(m_startingRevision);
}

void VLGitCreateBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitCreateBranchAction>(shared_from_this());
    manager<VLGitBranchManager>().createBranchWithName(
        m_name, startPoint(), m_options, [self](const QString& commitHash, const ErrorPtr& error) {
            MainQueue::async([self, commitHash, error] {
                // Stored before the action ends, so the hash is available to whoever is told that
                // it finished.
                self->m_createdCommitHash = commitHash;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitCreateBranchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}

void VLGitCreateBranchAction::actionDidFailWithError(const ErrorPtr& error)
{
    // Branches are reloaded after a failure as well, so the records shown match whatever git holds
    // by then.
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFailWithError(error);
}
