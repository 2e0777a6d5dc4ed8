#include "VLTransferInitializer.h"

#include "VLGitBranch.h"
#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitPullRemoteActionValidator.h"
#include "VLGitPushActionValidator.h"
#include "VLGitQuickPullActionValidator.h"
#include "VLGitQuickPushActionValidator.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"

#include <QAction>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;

Repository sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

template <class Validator>
void addCommand(const char* action, std::function<void(VLTransferRepositoryCommands&)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {[perform = std::move(perform)](const Repository& repository, QObject*) {
             perform(VLTransferRepositoryCommands::forRepository(repository));
         },
         [](const VLGitRepository& repository) {
             return Validator(sharedRepository(repository)).validateBefore(nullptr);
         }});
}

} // namespace

void VLTransferInitializer::install()
{
    using Commands = VLTransferRepositoryCommands;
    addCommand<VLGitFetchRemoteActionValidator>("fetch:", [](Commands& commands) { commands.fetchRemote(); });
    addCommand<VLGitFetchRemoteActionValidator>("quickFetch:",
                                                [](Commands& commands) { commands.fetchAllRemotes(); });
    addCommand<VLGitFetchRemoteActionValidator>("fetchAllRemotes:",
                                                [](Commands& commands) { commands.fetchAllRemotes(); });
    addCommand<VLGitPullRemoteActionValidator>("pull:",
                                               [](Commands& commands) { commands.pullRemoteBranch(); });
    addCommand<VLGitQuickPullActionValidator>("quickPull:", [](Commands& commands) { commands.quickPull(); });
    addCommand<VLGitPushActionValidator>("push:", [](Commands& commands) { commands.push(); });
    addCommand<VLGitQuickPushActionValidator>("quickPush:", [](Commands& commands) { commands.quickPush(); });
    // The branch of the item (a branch's menu), else the head branch.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("forcePushWithLease:"),
        {[](const Repository& repository, QObject* sender) {
             const auto head = repository->headBranch();
             const std::optional<QString> revision =
                 VLMenuItem::revisionValue(qobject_cast<QAction*>(sender));
             Commands::forRepository(repository)
                 .forcePushWithLeaseForRevision(revision.value_or(head ? head->revision() : QString()));
         },
         [](const VLGitRepository& repository) {
             return VLGitPushActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
}
