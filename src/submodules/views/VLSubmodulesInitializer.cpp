#include "VLSubmodulesInitializer.h"

#include "VLGitRepositoryReportController.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitSubmoduleReportCreator.h"

void VLSubmodulesInitializer::install()
{
    VLGitSubmoduleManager::install();
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitSubmoduleReportCreator(repository).createReport();
        });
}
