/*
 * Hands the submodule classes to the registries of other parts as factories and callbacks, which
 * run later, when a repository, a page, a diff or a command calls for them. The commands are
 * registered by name, and a sender that triggers one must use exactly that name. Their callbacks
 * get the repository as an argument and capture nothing, so no repository is kept alive from here.
 */
#include "VLSubmodulesInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitAutoUpdateSubmodulesController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitSubmoduleReportCreator.h"
#include "VLMenuItem.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLSubmoduleActionSenderValidator.h"
#include "VLSubmoduleEntryViewController.h"
#include "VLSubmoduleViewController.h"
#include "VLSubmodulesMenuController.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QAction>

void VLSubmodulesInitializer::install()
{
    VLGitSubmoduleManager::install();
    VLGitAutoUpdateSubmodulesController::install();
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGitSubmoduleReportCreator(repository).createReport();
        });
    // The same identifier is given to the base class by the controller's constructor, so both must
    // go on using the one constant. Each call makes a new controller.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLSubmoduleSettingsNavigationIdentifier),
        [] { return std::make_unique<VLSubmoduleViewController>(); });
    VLSubmodulesMenuController::installInMainWindows();
    VLWorkingCopySubmoduleDiffViewController::setFactory(
        [] { return std::make_unique<VLSubmoduleEntryViewController>(); });
    // Gives the same validator that the Submodules menu asks for directly, so that both judge the
    // submodule commands by the same rules.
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
    // The working copy's entry commands hand their submodule entries on by these names, the
    // submodule (or the list) on the sender.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("moveSubmodule:"),
        {.perform = [](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
            if (const auto submodule = VLMenuItem::submoduleValue(qobject_cast<QAction*>(sender)))
                VLSubmodulesRepositoryCommands::forRepository(repository).moveSubmodule(submodule);
        }});
    // The test is for the presence of a list on the sender, not for its length; without one the
    // command is not run.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("deleteSubmodules:"),
        {.perform = [](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
            if (const auto submodules = VLMenuItem::submodulesValue(qobject_cast<QAction*>(sender)))
                VLSubmodulesRepositoryCommands::forRepository(repository).deleteSubmodules(*submodules);
        }});
    // The default options are asked for at each run, not at registration, so a default changed in
    // between applies to the next update.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("updateSubmodules:"),
        {.perform = [](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
            if (const auto submodules = VLMenuItem::submodulesValue(qobject_cast<QAction*>(sender)))
                VLSubmodulesRepositoryCommands::forRepository(repository).updateSubmodulesWithOptions(
                    *submodules, VLSubmodulesRepositoryCommands::userDefaultSubmoduleOptions());
        }});
}
