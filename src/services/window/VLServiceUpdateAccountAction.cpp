#include "VLServiceUpdateAccountAction.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceConfig.h"
#include "VLServiceManager.h"

VLServiceUpdateAccountAction::VLServiceUpdateAccountAction(std::shared_ptr<VLServiceAccount> account,
                                                           VLServiceAccountCredentials credentials)
    : VLServiceAction(account ? account->managedObjectContext() : nullptr)
    , m_serviceAccount(std::move(account))
    , m_credentials(std::move(credentials))
{
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
}

void VLServiceUpdateAccountAction::main()
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    serviceAccountManager().updateServiceAccount(
        m_serviceAccount, m_credentials, [weakSelf](const ErrorPtr& error) {
            const auto self = std::static_pointer_cast<VLServiceUpdateAccountAction>(weakSelf.lock());
            if (!self)
                return;
            ErrorPtr orphansError;
            if (error || !self->serviceManager().deleteAllOrphanedPrivateServices(&orphansError)) {
                self->actionDidFailWithError(error ? error : orphansError);
                return;
            }
            const VLServiceConfig& config = VLServiceConfig::sharedConfig();
            self->serviceAccountManager().createBackupAtFileURL(config.backupFileURL, config.backupFormat,
                                                                &self->m_backupError);
            self->actionDidFinish();
        });
}
