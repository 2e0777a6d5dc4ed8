#include "VLServiceRepositoryController.h"

#include "Assert.h"
#include "VLActionManager.h"
#include "VLServiceAccount.h"
#include "VLServiceReloadRepositoriesAction.h"

VLServiceRepositoryController::VLServiceRepositoryController(std::shared_ptr<VLServiceAccount> account,
                                                             VLActionManager* actionManager)
    : m_serviceAccount(std::move(account))
    , m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
}

VLServiceRepositoryController::~VLServiceRepositoryController() = default;

void VLServiceRepositoryController::reload(std::function<void(const ErrorPtr&)> completion)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_serviceAccount || m_serviceAccount->isMarkedForDeletion())
        return;
    std::shared_ptr<VLServiceReloadRepositoriesAction> action;
    if (m_serviceAccount->isOrganizationAccountType()) {
        const auto user = m_serviceAccount->parentUserAccount();
        if (!user)
            return;
        action = std::make_shared<VLServiceReloadRepositoriesAction>(user);
        action->setOrganizationAccount(m_serviceAccount);
    } else {
        action = std::make_shared<VLServiceReloadRepositoriesAction>(m_serviceAccount);
    }
    m_reloading = true;
    m_actionManager->performAction(action, [this, lifetime = std::weak_ptr<int>(m_lifetime),
                                            completion = std::move(completion)](const ErrorPtr& error) {
        if (lifetime.expired())
            return;
        m_reloading = false;
        m_lastReloadError = error;
        if (completion)
            completion(error);
    });
}
