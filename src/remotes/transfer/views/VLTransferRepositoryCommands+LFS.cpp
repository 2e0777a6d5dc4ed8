/*
 * Transfers Git LFS objects for one remote that the user picks in a sheet, then shows the error if
 * the action fails.
 */
#include "VLTransferRepositoryCommands.h"

#include "VLGitLFSTransferAction.h"
#include "VLGitRemote.h"
#include "VLLFSRemoteViewController.h"

void VLTransferRepositoryCommands::transferLFSObjects(ZODivLFSCommand::Kind kind)
{
    showSheet([&] { return std::make_unique<VLLFSRemoteViewController>(repository(), kind); },
              [](VLTransferRepositoryCommands& self, VLLFSRemoteViewController& dialogue) {
                  // The kind is read back from the dialogue, so what the sheet holds at the end
                  // decides, not the argument it was opened with.
                  if (const auto remote = dialogue.selectedRemote())
                      self.performLFSTransfer(VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                              dialogue.kind());
              });
}

void VLTransferRepositoryCommands::performLFSTransfer(const VLGitRemoteInfo& remoteInfo,
                                                      ZODivLFSCommand::Kind kind)
{
    // Held weakly so that a running transfer does not keep the commands alive; if they are gone
    // when it ends, its error is not shown.
    const auto weakSelf = weakController();
    performAction(std::make_shared<VLGitLFSTransferAction>(repository(), remoteInfo, kind),
                  [weakSelf](const ErrorPtr& error) {
                      if (const auto self = lockCommands(weakSelf); self && error)
                          self->presentError(error);
                  });
}
