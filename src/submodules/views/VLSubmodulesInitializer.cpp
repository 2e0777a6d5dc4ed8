#include "VLSubmodulesInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitAutoUpdateSubmodulesController.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitSubmoduleReportCreator.h"
#include "VLSubmoduleViewController.h"
#include "VLSubmodulesMenuController.h"

void VLSubmodulesInitializer::install()
{
    VLGitSubmoduleManager::install();
    VLGitAutoUpdateSubmodulesController::install();
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitSubmoduleReportCreator(repository).createReport();
        });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLSubmoduleSettingsNavigationIdentifier),
        [] { return std::make_unique<VLSubmoduleViewController>(); });
    VLSubmodulesMenuController::installInMainWindows();
}
