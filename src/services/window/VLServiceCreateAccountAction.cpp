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
    ErrorPtr error;
    m_serviceAccount =
        serviceAccountManager().createServiceAccountFromServiceAccountCredentials(m_credentials, &error);
    if (!m_serviceAccount) {
        actionDidFailWithError(error);
        return;
    }
    const VLServiceConfig& config = VLServiceConfig::sharedConfig();
    serviceAccountManager().createBackupAtFileURL(config.backupFileURL, config.backupFormat, &m_backupError);
    actionDidFinish();
}
