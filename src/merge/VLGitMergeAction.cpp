#include "VLGitMergeAction.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"
#include "VLGitWorkingTreeManager.h"

VLGitMergeAction::VLGitMergeAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::Merge,
                              VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionApplyAutoStash |
                                  VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
{
}

void VLGitMergeAction::performMainAction(std::function<void(const ErrorPtr&)> completionHandler)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    workingTreeManager()->mergeWithRevision(m_revision, unsigned(m_options), std::move(completionHandler));
}

VLGitMergeCommandAction::Texts VLGitMergeAction::texts() const
{
    return {QStringLiteral("Merging revision '%1'…").arg(m_revision), QStringLiteral("Merged revision"),
            QStringLiteral("Finished merging revision '%1'").arg(m_revision)};
}

QString VLGitMergeAction::startNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidStartMergeNotification);
}

QString VLGitMergeAction::endNotificationName() const
{
    return QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification);
}
