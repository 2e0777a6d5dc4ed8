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
    ErrorPtr error;
    if (!serviceAccountManager().updateServiceAccount(m_serviceAccount, m_credentials, &error) ||
        !serviceManager().deleteAllOrphanedPrivateServices(&error)) {
        actionDidFailWithError(error);
        return;
    }
    const VLServiceConfig& config = VLServiceConfig::sharedConfig();
    serviceAccountManager().createBackupAtFileURL(config.backupFileURL, config.backupFormat, &m_backupError);
    actionDidFinish();
}
