#include "VLWorkingTreeInitializer.h"

#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitMergeProcessActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSavePatchActionValidator.h"
#include "VLRepositoryMenuController.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAction>
#include <algorithm>

namespace {

// The commits an item of the history carries (one or a list), newest first as the list shows them.
QStringList commitHashesOfSender(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    QList<VLGitCommit> commits;
    if (item && item->data().metaType() == QMetaType::fromType<QList<VLGitCommit>>())
        commits = item->data().value<QList<VLGitCommit>>();
    else if (item && item->data().metaType() == QMetaType::fromType<VLGitCommit>())
        commits = {item->data().value<VLGitCommit>()};
    QStringList hashes;
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    return hashes;
}

std::shared_ptr<VLGitRepository> sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

void addMergeProcessCommand(const QString& action, VLGitMergeProcessStep step)
{
    VLRepositoryViewController::addRepositoryCommand(
        action, {[step](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
                     QStringList hashes = commitHashesOfSender(sender);
                     if (hashes.isEmpty())
                         return;
                     auto& commands = VLWorkingTreeRepositoryCommands::forRepository(repository);
                     // Picked oldest first, so that each applies onto the one before; reverted newest first.
                     if (step == VLGitMergeProcessStep::CherryPick) {
                         std::reverse(hashes.begin(), hashes.end());
                         commands.cherryPickRevisions(hashes);
                     } else {
                         commands.revertRevisions(hashes);
                     }
                 },
                 [step](const VLGitRepository& repository) {
                     return VLGitMergeProcessActionValidator(sharedRepository(repository), step)
                         .validateBefore(nullptr);
                 }});
}

// The commits a save-patch item carries: one hash or a list, newest first.
QStringList revisionsOfSender(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return {};
    if (item->data().metaType() == QMetaType::fromType<QStringList>())
        return item->data().toStringList();
    const QString revision = item->data().toString();
    return revision.isEmpty() ? QStringList() : QStringList{revision};
}

void addSavePatchCommand(const QString& action, bool isQuick)
{
    VLRepositoryViewController::addRepositoryCommand(
        action,
        {[isQuick](const std::shared_ptr<VLGitRepository>& repository, QObject* sender) {
             QStringList revisions = revisionsOfSender(sender);
             // Without commits of its own (a menu with no selection) the item means HEAD's.
             if (const auto head = repository->headBranch(); revisions.isEmpty() && head)
                 revisions = {head->commitHash()};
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
    VLRepositoryMenuController::installInMainWindows();
    addMergeProcessCommand(QStringLiteral("cherryPickRevisions:"), VLGitMergeProcessStep::CherryPick);
    addMergeProcessCommand(QStringLiteral("revertRevisions:"), VLGitMergeProcessStep::Revert);
    addSavePatchCommand(QStringLiteral("savePatch:"), false);
    addSavePatchCommand(QStringLiteral("quickSavePatch:"), true);
}
