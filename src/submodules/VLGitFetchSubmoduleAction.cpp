#include "VLGitFetchSubmoduleAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitFetchSubmoduleActionValidator.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

VLGitFetchSubmoduleAction::VLGitFetchSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     std::shared_ptr<VLGitSubmodule> submodule,
                                                     quint64 options)
    : VLGitSubmoduleAction(repository)
    , m_submodule(std::move(submodule))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(m_submodule, "submodule");
}

void VLGitFetchSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto own = m_submodule->submoduleRepository();
    // Its remotes are read again below; the remote itself is asked for once they are.
    VLGitOpenSubmoduleActionValidator validator(repository());
    validator.submodule = m_submodule;
    if (ErrorPtr error; !validator.validate(&error)) {
        actionEndingHandler()(error);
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
    VLGitFetchSubmoduleActionValidator validator(repository());
    validator.submodule = m_submodule;
    if (ErrorPtr error; !validator.validate(&error)) {
        actionEndingHandler()(error);
        return;
    }
    const auto remote = own->defaultRemote();
    submoduleManager().fetchSubmoduleRepository(own, VLGitRemoteInfo::remoteInfoWithRemote(*remote), m_options,
                                                mainQueueEndingHandler());
}
