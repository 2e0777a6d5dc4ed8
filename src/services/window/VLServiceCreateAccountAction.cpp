#include "VLServiceCreateAccountAction.h"

#include "VLServiceAccountManager.h"
#include "VLServiceConfig.h"

VLServiceCreateAccountAction::VLServiceCreateAccountAction(VLServiceAccountCredentials credentials,
                                                           std::shared_ptr<ManagedObjectContext> context)
    : VLServiceAction(std::move(context))
    , m_credentials(std::move(credentials))
{
}

void VLServiceCreateAccountAction::main()
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    serviceAccountManager().createServiceAccountFromServiceAccountCredentials(
        m_credentials, [weakSelf](const std::shared_ptr<VLServiceAccount>& account, const ErrorPtr& error) {
            const auto self = std::static_pointer_cast<VLServiceCreateAccountAction>(weakSelf.lock());
            if (!self)
                return;
            if (!account) {
                self->actionDidFailWithError(error);
                return;
            }
            self->m_serviceAccount = account;
            const VLServiceConfig& config = VLServiceConfig::sharedConfig();
            self->serviceAccountManager().createBackupAtFileURL(config.backupFileURL, config.backupFormat,
                                                                &self->m_backupError);
            self->actionDidFinish();
        });
}
