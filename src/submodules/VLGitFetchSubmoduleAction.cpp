/*
 * Fetches a submodule from its own default remote in two stages. The submodule is validated and
 * its remotes are reloaded; back on the main queue it is validated again, now for fetching, and
 * the fetch goes to the superproject's submodule manager. Whichever stage fails ends the action
 * with its error.
 */
#include "VLGitFetchSubmoduleAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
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
    // Runs before the submodule's repository is used for the reload; a refusal ends the action
    // here.
    validator.submodule = m_submodule;
    if (ErrorPtr error; !validator.validate(&error)) {
        actionEndingHandler()(error);
        return;
    }
    // The strong reference keeps the action alive until the reload has answered.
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
    // The reload took time and may have changed the remotes, so the earlier result is not relied
    // on. The default remote is read only after this passes.
    VLGitFetchSubmoduleActionValidator validator(repository());
    validator.submodule = m_submodule;
    if (ErrorPtr error; !validator.validate(&error)) {
        actionEndingHandler()(error);
        return;
    }
    const auto remote = own->defaultRemote();
    // The remote named in a failure is the submodule's own: left in, the window would offer to edit
    // its own remote of that name, as if that were the one that failed.
    submoduleManager().fetchSubmoduleRepository(
        own, VLGitRemoteInfo::remoteInfoWithRemote(*remote), m_options,
        [ending = mainQueueEndingHandler()](const ErrorPtr& error) {
            // Success and errors that name no remote pass through unchanged.
            if (!error || !error->userInfo().contains(QString::fromLatin1(VLGitRemoteNameErrorKey))) {
                ending(error);
                return;
            }
            // The error is rebuilt from a copy of its details with the same domain and code, so
            // callers that test for those still recognise it.
            QVariantMap userInfo = error->userInfo();
            userInfo.remove(QString::fromLatin1(VLGitRemoteNameErrorKey));
            ending(Error::make(error->domain(), error->code(), userInfo));
        });
}
