/*
 * Ties a record to one repository and identifier for its whole life, and overwrites its changing
 * fields together.
 */
#include "VLGitWorkingCopyActivity.h"

#include "Assert.h"

VLGitWorkingCopyActivity::VLGitWorkingCopyActivity(const std::shared_ptr<VLGitRepository>& repository,
                                                   const QString& identifier)
    : m_identifier(identifier)
    , m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

// An info without progress clears the earlier progress object; the info's identifier and
// repository ID aren't read here.
void VLGitWorkingCopyActivity::updateWithInfo(const VLGitWorkingCopyActivityInfo& info)
{
    m_progress = info.progress;
    m_updateAction = info.updateAction;
    m_userInfo = info.userInfo;
}
