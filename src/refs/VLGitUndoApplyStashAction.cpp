#include "VLGitUndoApplyStashAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitStashManager.h"

VLGitUndoApplyStashAction::VLGitUndoApplyStashAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     ZODivStashApplyRecord record,
                                                     std::optional<VLGitStashInfo> droppedStashInfo)
    : VLGitAction(repository)
    , m_record(std::move(record))
    , m_droppedStashInfo(std::move(droppedStashInfo))
{
}

void VLGitUndoApplyStashAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitUndoApplyStashAction>(shared_from_this());
    manager<VLGitStashManager>().revertStashApply(m_record, m_droppedStashInfo,
                                                  [self](const ErrorPtr& error) {
                                                      MainQueue::async([self, error] {
                                                          if (error)
                                                              self->actionDidFailWithError(error);
                                                          else
                                                              self->actionDidFinish();
                                                      });
                                                  });
}

void VLGitUndoApplyStashAction::actionDidFinish()
{
    setNeedsReloadStashes(m_droppedStashInfo.has_value());
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitUndoApplyStashAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
