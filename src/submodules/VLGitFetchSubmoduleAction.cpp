#include "VLGitFetchSubmoduleAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

#include <QCoreApplication>

namespace {

ErrorPtr submoduleError(const char* message, const QString& name)
{
    return VLAppErrors::appValidationErrorWithMessage(
        QCoreApplication::translate("VLGitFetchSubmoduleAction", message).arg(name));
}

} // namespace

VLGitFetchSubmoduleAction::VLGitFetchSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     std::shared_ptr<VLGitSubmodule> submodule)
    : VLGitSubmoduleAction(repository)
    , m_submodule(std::move(submodule))
{
    VL_PARAMETER_ASSERT(m_submodule, "submodule");
}

void VLGitFetchSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto own = m_submodule->submoduleRepository();
    if (!own || !own->isValid() || !m_submodule->isValid() || m_submodule->isStatusUninitialized()) {
        actionEndingHandler()(submoduleError("Submodule “%1” is not checked out.", m_submodule->name()));
        return;
    }
    const auto self = std::static_pointer_cast<VLGitFetchSubmoduleAction>(shared_from_this());
    const auto ending = actionEndingHandler();
    VLGitRemoteManager::managerWithRepository(own)->reloadWithCompletionHandler(
        [self, ending](const ErrorPtr& error) {
            MainQueue::async([self, ending, error] {
                if (error)
                    ending(error);
                else
                    self->actionDidReloadSubmoduleRemotes();
            });
        });
}

void VLGitFetchSubmoduleAction::actionDidReloadSubmoduleRemotes()
{
    const auto own = m_submodule->submoduleRepository();
    const auto remote = own ? own->defaultRemote() : nullptr;
    if (!remote) {
        actionEndingHandler()(submoduleError("Submodule “%1” has no remote.", m_submodule->name()));
        return;
    }
    submoduleManager().fetchSubmoduleRepository(own, VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                                mainQueueEndingHandler());
}
