#include "VLWorkingCopyRepositoryCommands.h"

#include "KDSheet.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitBranch.h"
#include "VLGitMergeConflictInfo.h"
#include "VLGitMergeStatus.h"
#include "VLGitRepository.h"
#include "VLGitResolveUnmergedEntriesAction.h"
#include "VLGitRestoreUnmergedEntriesAction.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

// Whether two loads of git's state stand at the same stop of one process. A stop replayed by Undo
// or Redo is the same stop: its commits made anew (their hashes with them) and its time stamp
// aside, git names the same commits and steps. A commit that concludes a merge, cherry-pick or
// revert ends it: git removes its HEAD file.
bool isSameStop(const VLGitMergeStatus& left, const VLGitMergeStatus& right)
{
    const bool isMerge = left.mergeMode() == VLGitMergeMode::VLGitMergeModeMerge ||
                         left.mergeMode() == VLGitMergeMode::VLGitMergeModeMergeSquash;
    return left.mergeMode() == right.mergeMode() && left.mergedRevision() == right.mergedRevision() &&
           left.lastSequenceRevision() == right.lastSequenceRevision() &&
           left.nextSequenceStep() == right.nextSequenceStep() &&
           left.lastSequenceStep() == right.lastSequenceStep() &&
           (!isMerge || left.originalRevision() == right.originalRevision());
}

QString processName(VLGitMergeMode mode)
{
    switch (mode) {
    case VLGitMergeMode::VLGitMergeModeRebase:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return localized("rebase");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return localized("cherry-pick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return localized("revert");
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return localized("patch series");
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
    case VLGitMergeMode::None:
        break;
    }
    return localized("merge");
}

} // namespace

void VLWorkingCopyRepositoryCommands::resolveConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               qint64 mode,
                                                               std::function<void(bool resolved)> ended)
{
    auto action = std::make_shared<VLGitResolveUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The undo puts the index with its conflict stages and the files back, at the stop they were
    // resolved at only; the redo resolves again.
    const std::optional<VLGitMergeStatus> stop = repository()->workingTree().mergeStatus();
    const QString headCommitHash =
        repository()->headBranch() ? repository()->headBranch()->commitHash() : QString();
    action->setUndoAction(workingTree().registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Resolve Entries"),
        onCommands([entries, mode](VLWorkingCopyRepositoryCommands& commands) {
            commands.resolveConflictedEntries(entries, mode);
        }),
        [stop, headCommitHash](VLGitRepositoryController& controller) {
            return forController(controller).refusesUndoOfResolutionAfterStopEnded(stop, headCommitHash);
        }));
    if (!ended) {
        performUndoableAction(action);
        return;
    }
    performUndoableAction(
        action, [ended] { ended(true); }, [ended] { ended(false); });
}

void VLWorkingCopyRepositoryCommands::markConflictedEntriesAsResolved(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    const auto weakSelf = weakController();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->loadMergeConflictInfosForEntries(
            entries, [weakSelf, entries](const QList<VLGitMergeConflictInfo>& infos, const ErrorPtr& error) {
                MainQueue::async([weakSelf, entries, infos, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    // A file that could not be looked at is left to the resolve, which says why.
                    QStringList marked;
                    for (const VLGitMergeConflictInfo& info : error ? QList<VLGitMergeConflictInfo>() : infos)
                        if (info.resultState == VLGitMergeResultState::Conflicted)
                            marked.append(QFileInfo(QString::fromUtf8(info.filePath)).fileName());
                    if (marked.isEmpty() || !self->repositoryWindow()) {
                        self->resolveConflictedEntries(entries, 1);
                        return;
                    }
                    self->confirmMarkingEntriesWithMarkers(entries, marked);
                });
            });
}

void VLWorkingCopyRepositoryCommands::confirmMarkingEntriesWithMarkers(
    const QList<VLGitWorkingTreeEntry>& entries, const QStringList& fileNames)
{
    auto* alert = new QMessageBox(repositoryWindow());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(fileNames.size() == 1
                       ? localized("“%1” still contains conflict markers.").arg(fileNames.first())
                       : localized("%1 files still contain conflict markers: %2.")
                             .arg(fileNames.size())
                             .arg(fileNames.join(QStringLiteral(", "))));
    alert->setInformativeText(
        fileNames.size() == 1 ? localized("Marking it as resolved stages it with the markers in it.")
                              : localized("Marking them as resolved stages them with the markers in them."));
    QPushButton* confirm = alert->addButton(localized("Mark as Resolved"), QMessageBox::AcceptRole);
    alert->setDefaultButton(alert->addButton(localized("Cancel"), QMessageBox::RejectRole));
    const auto weakSelf = weakController();
    QObject::connect(alert, &QMessageBox::finished, alert, [alert, confirm, weakSelf, entries](int) {
        if (const auto self = lockCommands(weakSelf); self && alert->clickedButton() == confirm)
            self->resolveConflictedEntries(entries, 1);
    });
    KDBeginSheet(alert, repositoryWindow(), nullptr);
}

void VLWorkingCopyRepositoryCommands::restoreConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               qint64 mode)
{
    auto action = std::make_shared<VLGitRestoreUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The user's edits of the files come back with the undo.
    action->setUndoAction(workingTree().registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Restore Entries"),
        onCommands([entries, mode](VLWorkingCopyRepositoryCommands& commands) {
            commands.restoreConflictedEntries(entries, mode);
        })));
    performUndoableAction(action);
}

bool VLWorkingCopyRepositoryCommands::refusesUndoOfResolutionAfterStopEnded(
    const std::optional<VLGitMergeStatus>& stop, const QString& headCommitHash) const
{
    // Conflicts of no process (a stash applied, say) have no stop to leave.
    if (!stop || stop->mergeMode() == VLGitMergeMode::None)
        return false;
    const std::optional<VLGitMergeStatus>& now = repository()->workingTree().mergeStatus();
    // A rebase step committed in a terminal without its continue leaves git at the same step; the
    // commit took away git's prepared message, which a replay of the stop keeps (its HEAD may be a
    // commit made anew), and the undo of a commit made here returns HEAD to the stop's.
    const auto head = repository()->headBranch();
    const bool isStepCommittedSince = stop->isStoppedCommitPending() && now &&
                                      !now->isStoppedCommitPending() &&
                                      (!head || head->commitHash() != headCommitHash);
    if (now && isSameStop(*stop, *now) && !isStepCommittedSince)
        return false;
    presentError(VLAppErrors::appValidationErrorWithTitle(
        localized("Can't Undo Resolve Entries"),
        localized("The %1 was committed or aborted outside Velto since, so the conflicts this step "
                  "brings back are gone. Nothing was changed.")
            .arg(processName(stop->mergeMode()))));
    return true;
}
