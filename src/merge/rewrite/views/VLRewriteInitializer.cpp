/*
 * Connects menu actions and other named commands to VLRewriteRepositoryCommands. install()
 * registers handlers with the repository view controller under action names; when one runs, it
 * takes the revisions or files from the sending QAction and passes them to the commands object of
 * that repository. Commands that rewrite history go through addRewriteCommand(), which also
 * registers a validator factory for the same name. The reset, export and rebase commands are
 * registered directly, some with a test of the repository that tells whether they are available.
 * The handlers keep no repository of their own, since they are given one on each call.
 */
#include "VLRewriteInitializer.h"

#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitInteractiveRebaseMergeProcessInfo.h"
#include "VLGitMergeProcessActionValidator.h"
#include "VLGitReplayMergeSequenceAction.h"
#include "VLGitRepository.h"
#include "VLGitRewriteManager.h"
#include "VLGitRewriteRevisionsActionValidator.h"
#include "VLMenuItem.h"
#include "VLRepositoryViewController.h"
#include "VLRewriteRepositoryCommands.h"
#include "VLWorkingCopyActionSenderValidator.h"

#include <QAction>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;
using ItemRevisions = VLWorkingCopyActionSenderValidator::ItemRevisions;

// The commits a history item carries: a list, or the one commit of its row.
QStringList revisionsOfSender(QObject* sender)
{
    // A sender that is no QAction casts to null, and a missing value becomes an empty list, so
    // callers need only check the count.
    return VLWorkingCopyActionSenderValidator::revisionsValue(qobject_cast<QAction*>(sender))
        .value_or(QStringList());
}

// Registers one action twice: the handler that performs it and the factory for the validator that
// judges it. Both apply the same minimumCount, so the two agree on what is too few: with a minimum
// of 2, a single commit is neither performed nor given to the validator. The lambdas capture by
// value because they outlive this call.
void addRewriteCommand(const QString& action, qsizetype minimumCount,
                       std::function<void(VLRewriteRepositoryCommands&, const QStringList&)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        action, {[perform, minimumCount](const Repository& repository, QObject* sender) {
                     const QStringList revisions = revisionsOfSender(sender);
                     // Checked here as well as in the validator, because the perform functions
                     // rely on it, for instance when they call last().
                     if (revisions.size() >= minimumCount)
                         perform(VLRewriteRepositoryCommands::forRepository(repository), revisions);
                 },
                 {}});
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {action}, [minimumCount](const Repository& repository, const ItemRevisions& item) {
            // The validator is returned even with too few revisions; it is then left without any
            // set.
            auto validator = std::make_unique<VLGitRewriteRevisionsActionValidator>(repository);
            const QStringList revisions = item.revisions.value_or(QStringList());
            if (revisions.size() >= minimumCount)
                validator->setRevisions(revisions);
            // Converted to the base type by hand, since the lambda's return type would otherwise
            // be a pointer to the derived validator.
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
}

// "reset:" asks with no revision, "resetToRevision:" with the history commit's, "resetToHEAD:"
// discards every local change.
void installResetCommands()
{
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("reset:"),
        {[](const Repository& repository, QObject*) {
             VLRewriteRepositoryCommands::forRepository(repository).resetToRevision({});
         },
         {}});
    // An item without a revision falls back to an empty one, which makes this the same request as
    // "reset:".
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("resetToRevision:"),
        {[](const Repository& repository, QObject* sender) {
             VLRewriteRepositoryCommands::forRepository(repository)
                 .resetToRevision(
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender))
                         .value_or(QString()));
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("resetToHEAD:"),
        {[](const Repository& repository, QObject*) {
             VLRewriteRepositoryCommands::forRepository(repository).discardAllLocalChanges();
         },
         {}});
}

// History's "Export Files from …" item carries the commit.
void installExportCommands()
{
    // Needs at least one ref in the repository. An item without a revision still opens the sheet,
    // which then presets the first ref.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("exportRevision:"),
        {[](const Repository& repository, QObject* sender) {
             VLRewriteRepositoryCommands::forRepository(repository)
                 .exportRevision(
                     VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender))
                         .value_or(QString()));
         },
         [](const VLGitRepository& repository) { return repository.hasRefs(); }});
    // The files of a changeset, tree or file history at their revision.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("exportFilesAtRevision:"),
        {[](const Repository& repository, QObject* sender) {
             const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
             // Both parts are required, because an empty path list would mean the complete tree to
             // exportRevision() rather than no files.
             if (!payload.revision.isEmpty() && !payload.filePaths.isEmpty())
                 VLRewriteRepositoryCommands::forRepository(repository)
                     .exportRevision(payload.revision, payload.filePaths);
         },
         [](const VLGitRepository& repository) { return repository.hasRefs(); }});
    // Takes the same payload as "exportFilesAtRevision:" but skips the sheet: the archive is
    // already decided, so the next question is where to save it.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("archiveFilesAtRevision:"),
        {[](const Repository& repository, QObject* sender) {
             const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
             if (!payload.revision.isEmpty() && !payload.filePaths.isEmpty())
                 VLRewriteRepositoryCommands::forRepository(repository)
                     .archiveRevision(payload.revision, payload.filePaths);
         },
         [](const VLGitRepository& repository) { return repository.hasRefs(); }});
}

// The commits a history item carries as commits, newest first.
QStringList commitHashesOfSender(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    QStringList hashes;
    // Data of another type, or none, gives an empty list, which rebaseOnto() takes as the full
    // form for HEAD's branch.
    if (item && item->data().metaType() == QMetaType::fromType<QList<VLGitCommit>>()) {
        for (const VLGitCommit& commit : item->data().value<QList<VLGitCommit>>())
            hashes.append(commit.commitHash());
    }
    return hashes;
}

// History's item carries the commits to move (partial); the branch menu's none (HEAD's branch).
// Enabled where a rebase may start, on a branch.
void installRebaseOntoCommand()
{
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("rebaseOnto:"),
        {[](const Repository& repository, QObject* sender) {
             VLRewriteRepositoryCommands::forRepository(repository).rebaseOnto(commitHashesOfSender(sender));
         },
         [](const VLGitRepository& repository) {
             // The head is tested first, so the validator is built only when HEAD is on a branch.
             const auto head = repository.headBranch();
             // The repository arrives as a const reference while the validator takes a shared
             // pointer to a mutable one. shared_from_this() gives a pointer to the const base
             // class, so const is cast away first and the type is then cast down.
             return head && !head->isDetached() &&
                    VLGitMergeProcessActionValidator(
                        std::static_pointer_cast<VLGitRepository>(
                            std::const_pointer_cast<ManagedObject>(repository.shared_from_this())),
                        VLGitMergeProcessStep::Rebase)
                        .validateBefore(nullptr);
         }});
}

// The merge area replays a rewrite's record (undo of its Continue or Abort) through the rewrite
// itself, which that area lies below.
void installRewriteReplay()
{
    // Handing over a function lets the replay action start a rewrite without depending on this
    // area's code.
    VLGitReplayMergeSequenceAction::setInteractiveRebaseRunner(
        [](const Repository& repository, const VLGitInteractiveRebaseMergeProcessInfo& info,
           std::function<void(const ErrorPtr&)> completionHandler) {
            // The record is turned back into a rewrite and run by the manager. Of the three
            // completion values just the error is passed on, as the replay's handler takes nothing
            // else.
            VLGitRewriteManager::managerWithRepository(repository)
                ->rewriteRevisions(
                    VLRewriteRepositoryCommands::rewriteOfRecord(info),
                    [completionHandler = std::move(completionHandler)](
                        const QString&, const QString&, const ErrorPtr& error) { completionHandler(error); });
        });
}

} // namespace

void VLRewriteInitializer::install()
{
    // Asked by the window as it shows the repository, not by any menu item.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("putBackInterruptedRewrite:"),
        {[](const Repository& repository, QObject*) {
             VLRewriteRepositoryCommands::forRepository(repository).putBackInterruptedRewrite();
         },
         {}});
    installRewriteReplay();
    installRebaseOntoCommand();
    installResetCommands();
    installExportCommands();
    addRewriteCommand(QStringLiteral("squashRevisions:"), 2,
                      [](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                          commands.squashRevisions(revisions);
                      });
    addRewriteCommand(QStringLiteral("fixupRevisions:"), 2,
                      [](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                          commands.fixupRevisions(revisions);
                      });
    // History's drops between rows: the dragged commits with the commit they go above or below last.
    for (const bool below : {false, true}) {
        // Two is the least that makes sense: one commit to move and one to place it against.
        addRewriteCommand(
            below ? QStringLiteral("moveRevisionsBelow:") : QStringLiteral("moveRevisionsAbove:"), 2,
            [below](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                // With {a, b, c} and below set, a and b move below c: mid(0, 2) gives the moved
                // commits and last() the target.
                commands.rewriteRevisions({VLGitRewriteKind::Move, revisions.mid(0, revisions.size() - 1),
                                           revisions.last(), below});
            });
    }
    // One commit is enough, and all the revisions carried by the item are deleted together.
    addRewriteCommand(QStringLiteral("deleteRevisions:"), 1,
                      [](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                          commands.rewriteRevisions({VLGitRewriteKind::Delete, revisions});
                      });
    // Edits a single commit: if the item carries several, mid(0, 1) keeps the first and the rest
    // are ignored.
    addRewriteCommand(QStringLiteral("editRevision:"), 1,
                      [](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                          commands.rewriteRevisions({VLGitRewriteKind::Edit, revisions.mid(0, 1)});
                      });
    // Like editing, amending applies to the first revision alone.
    addRewriteCommand(QStringLiteral("amendRevision:"), 1,
                      [](VLRewriteRepositoryCommands& commands, const QStringList& revisions) {
                          commands.rewriteRevisions({VLGitRewriteKind::Amend, revisions.mid(0, 1)});
                      });
}
