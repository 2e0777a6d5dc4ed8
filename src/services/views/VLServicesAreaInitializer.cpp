#include "VLServicesAreaInitializer.h"

#include "ManagedObjectContext.h"
#include "VLGitRepositoryReportController.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountReportCreator.h"
#include "VLServiceAccountSyncManager.h"

void VLServicesAreaInitializer::install()
{
    VLGitRepositoryReportController::addRepositoryReportCreator([](const std::shared_ptr<VLGitRepository>&) {
        const auto context = ManagedObjectContext::mainContext();
        return context ? VLServiceAccountReportCreator::createReport(*context) : QVariantMap();
    });
    // Every configured account syncs with its service at start: profile, organisations and
    // repositories, each only when older than the update interval.
    if (const auto context = ManagedObjectContext::mainContext())
        if (const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, nullptr))
            for (const auto& account : *accounts)
                VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(*account, false,
                                                                                       nullptr);
}
