#include "VLServiceAccountAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceAccountsOAuthRefreshController.h"
#include "VLServiceErrors.h"
#include "VLServiceOrganizationManager.h"
#include "VLServiceRepositoryManager.h"

namespace {

std::shared_ptr<ManagedObjectContext> contextOfAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    return account ? account->managedObjectContext() : nullptr;
}

} // namespace

VLServiceAccountAction::VLServiceAccountAction(std::shared_ptr<VLServiceAccount> serviceAccount)
    : VLServiceAction(contextOfAccount(serviceAccount))
    , m_serviceAccount(std::move(serviceAccount))
    , m_probesEndedBefore(VLServiceAccountSyncManager::sharedManager().endedProbeCount())
{
}

VLServiceAccountAction::~VLServiceAccountAction() = default;

VLServiceOrganizationManager& VLServiceAccountAction::serviceOrganizationManager()
{
    if (!m_serviceOrganizationManager)
        m_serviceOrganizationManager = std::make_unique<VLServiceOrganizationManager>(*m_serviceAccount);
    return *m_serviceOrganizationManager;
}

VLServiceRepositoryManager& VLServiceAccountAction::serviceRepositoryManager()
{
    if (!m_serviceRepositoryManager)
        m_serviceRepositoryManager = std::make_unique<VLServiceRepositoryManager>();
    return *m_serviceRepositoryManager;
}

bool VLServiceAccountAction::needsRefreshAccessToken() const
{
    const auto service = m_serviceAccount->service();
    return !m_refreshesAccessToken &&
           m_serviceAccount->authenticationMethod() == VLServiceAccountAuthenticationMethod::AccessToken &&
           service && service->usesOAuthRefreshTokens();
}

bool VLServiceAccountAction::needsProbeServerAPIVersion() const
{
    const auto service = m_serviceAccount->service();
    return !m_probesServerAPIVersion && service && service->supportsMultipleAPIVersions();
}

void VLServiceAccountAction::actionDidFailWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Only the service's own rejection of the token: another domain's 7 means something else.
    if (VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError) &&
        needsRefreshAccessToken()) {
        refreshAccessToken();
        return;
    }
    if (needsProbeServerAPIVersion()) {
        probeServerAPIVersion(error);
        return;
    }
    failWithoutRecovery(error);
}

void VLServiceAccountAction::failWithoutRecovery(const ErrorPtr& error)
{
    VLServiceAction::actionDidFailWithError(error);
}

void VLServiceAccountAction::refreshAccessToken()
{
    m_refreshesAccessToken = true;
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // The refresh stores the new tokens itself and fails when it cannot: a rotated refresh token
    // that was not kept is lost.
    VLServiceAccountsOAuthRefreshController::sharedController().refreshServiceAccount(
        *m_serviceAccount,
        [weakSelf](const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& error) {
            MainQueue::async([weakSelf, hasAuthorization = authorization.has_value(), error] {
                const auto self = std::static_pointer_cast<VLServiceAccountAction>(weakSelf.lock());
                if (!self)
                    return;
                if (error)
                    self->actionDidFailWithError(error);
                else if (hasAuthorization)
                    self->actionDidRefreshAccessToken();
                else
                    // Nothing to refresh with: the token stays rejected.
                    self->actionDidFailWithError(VLServiceErrors::serviceErrorWithCode(
                        VLServiceErrorCode::VLServiceAuthenticationError));
            });
        });
}

void VLServiceAccountAction::actionDidRefreshAccessToken()
{
    VL_ASSERT_MAIN_THREAD();
    main();
}

void VLServiceAccountAction::probeServerAPIVersion(const ErrorPtr& failure)
{
    m_probesServerAPIVersion = true;
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // A probe that another action of the same reload started, or that ended since this one was
    // made, answers for this one too: its version is the one this action runs with again.
    VLServiceAccountSyncManager::sharedManager().probeServiceAPIVersion(
        *m_serviceAccount, m_probesEndedBefore, [weakSelf, failure](const ErrorPtr& error) {
            MainQueue::async([weakSelf, failure, error] {
                const auto self = std::static_pointer_cast<VLServiceAccountAction>(weakSelf.lock());
                if (!self)
                    return;
                // The probe still stores the version the server speaks, for the next try.
                if (self->writesToService())
                    self->failWithoutRecovery(failure);
                else if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidProbeServerAPIVersion();
            });
        });
}

void VLServiceAccountAction::actionDidProbeServerAPIVersion()
{
    VL_ASSERT_MAIN_THREAD();
    VLLog::write(VLLog::Category::Action, QStringLiteral("Retrying %1…").arg(className()));
    main();
}
