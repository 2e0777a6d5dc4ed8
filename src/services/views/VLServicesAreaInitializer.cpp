#include "VLServicesAreaInitializer.h"

#include "ManagedObjectContext.h"
#include "VLGitRepositoryReportController.h"
#include "VLServiceAccountReportCreator.h"

void VLServicesAreaInitializer::install()
{
    VLGitRepositoryReportController::addRepositoryReportCreator([](const std::shared_ptr<VLGitRepository>&) {
        const auto context = ManagedObjectContext::mainContext();
        return context ? VLServiceAccountReportCreator::createReport(*context) : QVariantMap();
    });
}
