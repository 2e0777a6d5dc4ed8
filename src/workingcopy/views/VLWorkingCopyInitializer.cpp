#include "VLWorkingCopyInitializer.h"

#include "MainQueue.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLCommitMenuController.h"
#include "VLGitEditCommitMessageActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitStageAllEntriesActionValidator.h"
#include "VLGitUnstageAllEntriesActionValidator.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyActionSenderValidator.h"
#include "VLWorkingCopyMenuController.h"
#include "VLWorkingCopyMenuGenerator.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeActionSenderValidator.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <QAction>

namespace {

// The validators take the record itself; the command hands it by reference.
std::shared_ptr<VLGitRepository> sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

// A repository that windows showed and no window shows any more is watched no longer: each kept its
// share of the inotify watches, and a day of opening and closing windows left later ones too few.
// Its next reload watches it again. Repositories watched for other views (a bookmark's details) stay.
void stopWatchingRepositoriesNoLongerShown()
{
    static QSet<QString> shownBefore;
    QSet<QString> shown;
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        const auto repository = controller->repository();
        if (!repository)
            continue;
        // A window showing a submodule goes back to its superproject.
        shown.insert(repository->uuid());
        for (const auto& parent : repository->allParentRepositories())
            if (parent)
                shown.insert(parent->uuid());
    }
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    for (const auto& repository : watcher.watchedRepositories())
        if (shownBefore.contains(repository->uuid()) && !shown.contains(repository->uuid()))
            watcher.stopWatchingRepository(repository->objectID());
    shownBefore = shown;
}

} // namespace

void VLWorkingCopyInitializer::install()
{
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::WorkingTree,
        [](const std::shared_ptr<VLGitRepository>& repository) -> std::unique_ptr<VLActionSenderValidator> {
            return std::make_unique<VLWorkingTreeActionSenderValidator>(repository);
        });
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::WorkingCopy,
        [](const std::shared_ptr<VLGitRepository>& repository) -> std::unique_ptr<VLActionSenderValidator> {
            return std::make_unique<VLWorkingCopyActionSenderValidator>(repository);
        });
    VLAbstractRepositorySidebarViewController::setContextMenuProvider(
        VLRepositorySidebarSelectionType::WorkingCopy,
        [](const std::shared_ptr<VLGitRepository>& repository,
           QWidget* window) -> std::unique_ptr<VLMenuGenerator> {
            auto generator = std::make_unique<VLWorkingCopyMenuGenerator>(window);
            generator->setRepository(repository);
            return generator;
        });
    // Asked by the window as it shows the repository, not by any menu item.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("storeInterruptedDiscards:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingCopyRepositoryCommands::forRepository(repository).storeInterruptedDiscards();
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("presentRunsEndedUnfinished:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingCopyRepositoryCommands::forRepository(repository).presentRunsEndedUnfinished();
         },
         {}});
    // The Repository menu calls the patch command itself; other menus send it up the chain.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("applyPatch:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingTreeRepositoryCommands::forRepository(repository).applyPatch();
         },
         {}});
    // Wherever the focus is in the window.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("stageAllItems:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingCopyRepositoryCommands::forRepository(repository).stageAllEntries();
         },
         [](const VLGitRepository& repository) {
             return VLGitStageAllEntriesActionValidator(sharedRepository(repository)).validate();
         }});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("unstageAllItems:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingCopyRepositoryCommands::forRepository(repository).unstageAllEntries();
         },
         [](const VLGitRepository& repository) {
             return VLGitUnstageAllEntriesActionValidator(sharedRepository(repository)).validate();
         }});
    // History's commit menu carries the commit's hash.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("editCommitMessageOfRevision:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             if (const auto revision =
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender)))
                 VLWorkingCopyRepositoryCommands::forRepository(repository)
                     .editCommitMessageOfRevision(*revision);
         },
         [](const VLGitRepository& repository) {
             return VLGitEditCommitMessageActionValidator(sharedRepository(repository)).validate();
         }});
    VLWorkingCopyMenuController::installInMainWindows();
    VLCommitMenuController::installInMainWindows();
    VLWorkingCopyViewController::registerContentViewControllerFactory();
    // A reload of the repository reads the status the working copy's view settings ask for.
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
        return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings());
    });
    VLMainWindowControllerManager& windows = VLMainWindowControllerManager::sharedManager();
    // On the next turn: a closed window's controller is listed until then.
    QObject::connect(&windows, &VLMainWindowControllerManager::windowStateDidChange, &windows,
                     [] { MainQueue::async(stopWatchingRepositoriesNoLongerShown); });
}
