/*
 * Publishes in two steps: the first callback builds the sheet, and the second turns its choices
 * into a PublishRepositoryAction.
 */
#include "VLServicesRepositoryCommands.h"

#include "PublishRepositoryAction.h"
#include "PublishRepositoryDialogueViewController.h"
#include "VLGitRepository.h"

void VLServicesRepositoryCommands::publishRepositoryWithSender()
{
    const auto repository = this->repository();
    showSheet([repository] { return std::make_unique<PublishRepositoryDialogueViewController>(repository); },
              [](VLServicesRepositoryCommands& commands, PublishRepositoryDialogueViewController& dialogue) {
                  // Without an account or a remote name there is nowhere to publish to, so no
                  // action starts.
                  if (!dialogue.selectedAccount() || dialogue.remoteName().isEmpty())
                      return;
                  VLServiceRepositoryCreationInfo info;
                  // The name comes from the repository; the sheet supplies the access type, remote
                  // and account.
                  info.name = commands.repository()->name();
                  info.accessType = dialogue.selectedAccessType();
                  commands.performActionWithDidPerform(std::make_shared<PublishRepositoryAction>(
                      commands.repository(), info, dialogue.remoteName(), dialogue.selectedAccount()));
              });
}
