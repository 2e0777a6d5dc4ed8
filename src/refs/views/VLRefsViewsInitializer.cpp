#include "VLRefsViewsInitializer.h"

#include "VLBranchMenuController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitStashReportCreator.h"
#include "VLGitTagReportCreator.h"
#include "VLRefLogViewController.h"
#include "VLRepositoryViewController.h"
#include "VLStashesViewController.h"
#include "VLTagMenuController.h"

void VLRefsViewsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLStashesNavigationIdentifier),
        [] { return std::make_unique<VLStashesViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRefLogNavigationIdentifier),
        [] { return std::make_unique<VLRefLogViewController>(); });
    for (const QString& command : VLBranchMenuController::commands()) {
        VLRepositoryViewController::addRepositoryCommand(
            command, {[command](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
                          VLBranchMenuController::performCommand(command, repository);
                      },
                      [command](const VLGitRepository& repository) {
                          return VLBranchMenuController::isCommandEnabled(command, repository);
                      }});
    }
    VLBranchMenuController::installInMainWindows();
    VLTagMenuController::installInMainWindows();
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewTag:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLGitRepositoryController::sharedControllerForRepository(repository)->createNewTagFromRevision();
         },
         [](const VLGitRepository& repository) { return !repository.allRefs().isEmpty(); }});
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitTagReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitStashReportCreator(repository).createReport();
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitBranchReportCreator(repository).createReport();
        });
}
