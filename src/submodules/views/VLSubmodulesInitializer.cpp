#include "VLSubmodulesInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitAutoUpdateSubmodulesController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitSubmoduleReportCreator.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLSubmoduleActionSenderValidator.h"
#include "VLSubmoduleViewController.h"
#include "VLSubmodulesMenuController.h"
#include "VLSubmodulesRepositoryCommands.h"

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
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::Submodule, [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLSubmoduleActionSenderValidator::validatorWithRepository(repository);
        });
    // The sidebar's Submodules group and the toolbar send it without a target.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("addSubmodule:"),
        {.perform =
             [](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
                 VLSubmodulesRepositoryCommands::forRepository(repository).addSubmodule();
             },
         .isEnabled = [](const VLGitRepository& repository) { return !repository.isBare(); }});
}
