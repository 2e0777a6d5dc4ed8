#include "VLRefsViewsInitializer.h"

#include "VLBranchMenuController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitRepository.h"
#include "VLRepositoryViewController.h"
#include "VLStashesViewController.h"

void VLRefsViewsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLStashesNavigationIdentifier),
        [] { return std::make_unique<VLStashesViewController>(); });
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
}
