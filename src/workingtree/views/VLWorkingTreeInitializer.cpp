/*
 * Connects the working tree's commands to parts of the program that know nothing of them, by
 * handing each a callback at start. Command callbacks receive the repository and the item that
 * sent them, find the repository's VLWorkingTreeRepositoryCommands and call one method there. The
 * save-patch items also work out which commits they mean, first from the item's data and then from
 * HEAD. Nothing is kept here between calls.
 */
#include "VLWorkingTreeInitializer.h"

#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitErrorController.h"
#include "VLGitLFSUpdater.h"
#include "VLGitRepository.h"
#include "VLGitSavePatchActionValidator.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLGitWorkingTreeManager.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryMenuController.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAction>

namespace {

// The validator wants a shared, mutable pointer while the command table hands out a const
// reference. The repository must already be owned by a shared_ptr, or shared_from_this() has
// nothing to share.
std::shared_ptr<VLGitRepository> sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

// The commits a save-patch item carries: one hash or a list, newest first.
QStringList revisionsOfSender(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return {};
    // The list has to be told apart by its type: QVariant turns a list of two hashes into an empty
    // string, which would read as no commits at all. A plain string "abc" becomes a list of one,
    // and an item without data gives an empty list.
    if (item->data().metaType() == QMetaType::fromType<QStringList>())
        return item->data().toStringList();
    const QString revision = item->data().toString();
    return revision.isEmpty() ? QStringList() : QStringList{revision};
}

// Registers one action name with its handler and its validation; isQuick chooses between saving at
// once and asking in the sheet first.
void addSavePatchCommand(const QString& action, bool isQuick)
{
    VLRepositoryViewController::addRepositoryCommand(
        action,
        {[isQuick](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             QStringList revisions = revisionsOfSender(sender);
             // Without commits of its own (a menu with no selection) the item means HEAD's.
             if (const auto head = repository->headBranch(); revisions.isEmpty() && head)
                 revisions = {head->commitHash()};
             // With neither commits on the item nor a head branch the list is still empty here,
             // and both commands then return without doing anything.
             auto& commands = VLWorkingTreeRepositoryCommands::forRepository(repository);
             if (isQuick)
                 commands.quickSavePatchForRevisions(revisions);
             else
                 commands.showSavePatchDialogueWithRevisions(revisions);
         },
         [](const VLGitRepository& repository) {
             return VLGitSavePatchActionValidator(sharedRepository(repository)).validateBefore(nullptr);
         }});
}

} // namespace

void VLWorkingTreeInitializer::install()
{
    // The sheet of a locked index removes a lock left behind through the repository's queue.
    VLGitErrorController::setIndexLockRemover([](const std::shared_ptr<VLGitRepository>& repository,
                                                 std::function<void(const ErrorPtr&)> completionHandler) {
        VLGitWorkingTreeManager::managerWithRepository(repository)
            ->removeStaleIndexLock([completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                // The answer is posted to the main queue rather than given inside the removal's
                // own callback, since the sheet that waits for it belongs to the main thread.
                MainQueue::async([completionHandler, error] { completionHandler(error); });
            });
    });
    // The record's Git LFS flag follows the repository's configuration at every update.
    VLGitUpdateRepositoryOperation::addUpdateStep(
        QStringLiteral("Updating Git LFS"),
        [](const std::shared_ptr<VLGitRepository>& repository, const QVariantMap& gitConfigValues) {
            VLGitLFSUpdater(repository, gitConfigValues).update(nullptr);
        });
    VLRepositoryMenuController::installInMainWindows();
    // Both names share one handler and one validator, so they are enabled under the same
    // conditions.
    addSavePatchCommand(QStringLiteral("savePatch:"), false);
    addSavePatchCommand(QStringLiteral("quickSavePatch:"), true);
    // The window's Git LFS validator decides them.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("gitLFSUpdate:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingTreeRepositoryCommands::forRepository(repository).updateGitLFS();
         },
         VLRepositoryActionSenderValidators::validationOfAction(QStringLiteral("gitLFSUpdate:"))});
    // This opens the sheet that asks for a pattern; tracking starts once that sheet is confirmed
    // with a pattern that is not empty.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("gitLFSAddTrackedFiles:"),
        {[](const std::shared_ptr<VLGitRepository>& repository, QObject*) {
             VLWorkingTreeRepositoryCommands::forRepository(repository).createTrackedFilePattern();
         },
         VLRepositoryActionSenderValidators::validationOfAction(QStringLiteral("gitLFSAddTrackedFiles:"))});
}
