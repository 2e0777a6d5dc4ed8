/*
 * Registers the merge area's commands under string names with VLRepositoryViewController and hands
 * other areas what they need from it: a conflict view, the action that undoes a pull, and a way to
 * adopt a merge begun elsewhere. A command pairs a lambda with a check, for most of them a
 * VLGitMergeProcessActionValidator built for one merge step. When run, the lambda reads what its
 * sender carries and passes it to the repository's VLMergeRepositoryCommands, which does the work.
 * No state is kept here between calls: titles, checks and the adopted record are derived from the
 * repository each time. install() ties it together and has to run before a command is looked up.
 */
#include "VLMergeInitializer.h"

#include "VLApplyRevisionsDialogueViewController.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitHelpers.h"
#include "VLGitMergeMergeProcessInfo.h"
#include "VLGitMergeProcessActionValidator.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitMergeStatus.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitReturnToCommitAction.h"
#include "VLGitWorkingTree.h"
#include "VLMergeBranchDialogueViewController.h"
#include "VLMergeConflictViewController.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLWorkingCopyActionSenderValidator.h"

#include <QAction>
#include <QCoreApplication>
#include <algorithm>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;
using Step = VLGitMergeProcessStep;

// Texts are looked up under the context "VLMergeInitializer"; one with no translation there comes
// back as written.
QString localized(const char* text)
{
    return QCoreApplication::translate("VLMergeInitializer", text);
}

// The validator takes a shared, non-const repository while the checks are handed a const
// reference. shared_from_this joins the existing ownership, so the repository must already be held
// by a shared_ptr; otherwise it throws std::bad_weak_ptr. The unchecked downcast holds because the
// argument is a VLGitRepository.
Repository sharedRepository(const VLGitRepository& repository)
{
    return std::static_pointer_cast<VLGitRepository>(
        std::const_pointer_cast<ManagedObject>(repository.shared_from_this()));
}

// Passing null asks for the bare yes or no; refusal() runs the same check for the reason.
bool isValid(const VLGitRepository& repository, Step step)
{
    return VLGitMergeProcessActionValidator(sharedRepository(repository), step).validateBefore(nullptr);
}

// The returned bool is dropped: the result is whatever error the validator filled in, and null if
// it filled in none.
ErrorPtr refusal(const VLGitRepository& repository, Step step)
{
    ErrorPtr error;
    VLGitMergeProcessActionValidator(sharedRepository(repository), step).validateBefore(&error);
    return error;
}

// The commits an item of the history carries (one or a list), newest first as the list shows them;
// commits dropped on the sidebar come as their hashes, and the commit detail's Revert as its one.
QStringList commitHashesOfSender(QObject* sender)
{
    // Null for a sender that is no QAction, which then falls through every case below to an empty
    // list.
    const auto* item = qobject_cast<QAction*>(sender);
    // A single string must be a full valid hash; anything else counts as no commit rather than
    // being passed to git.
    if (item && item->data().typeId() == QMetaType::QString) {
        const QString hash = item->data().toString();
        return VLGitHelpers::isValidCommitHash(hash) ? QStringList{hash} : QStringList();
    }
    if (item && item->data().typeId() == QMetaType::QStringList) {
        const QStringList hashes = item->data().toStringList();
        // All or nothing: with one malformed hash among three, none is used, so a command never
        // runs on part of a selection.
        return std::all_of(hashes.cbegin(), hashes.cend(), &VLGitHelpers::isValidCommitHash) ? hashes
                                                                                             : QStringList();
    }
    // Commits held as objects are told apart by exact meta type, a list before a single one. Data
    // of another type leaves the list empty, which the callers take as nothing to do.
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

// The step is captured by value in both the check and the refusal, so the two answer for the same
// step. An omitted title is passed on as an empty function, as for the start commands and the
// skip.
void addCommand(const QString& action, Step step,
                std::function<void(VLMergeRepositoryCommands&, QObject*)> perform,
                std::function<QString(const VLGitRepository&)> title = {})
{
    VLRepositoryViewController::addRepositoryCommand(
        action, {[perform = std::move(perform)](const Repository& repository, QObject* sender) {
                     perform(VLMergeRepositoryCommands::forRepository(repository), sender);
                 },
                 [step](const VLGitRepository& repository) { return isValid(repository, step); },
                 std::move(title),
                 {},
                 [step](const VLGitRepository& repository) { return refusal(repository, step); }});
}

// An action without a revision gives an empty string, and the dialogue is still shown with it.
QString revisionOfSender(QObject* sender)
{
    return VLWorkingCopyActionSenderValidator::revisionValue(qobject_cast<QAction*>(sender))
        .value_or(QString());
}

// False without a head branch as well as for one that tracks nothing.
bool hasUpstream(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    return head && head->trackedRef();
}

void installStartCommands()
{
    // Both names share one handler; they can differ only in the revision their sender carries.
    for (const char* action : {"merge:", "mergeRevision:"})
        addCommand(QString::fromLatin1(action), Step::Merge,
                   [](VLMergeRepositoryCommands& commands, QObject* sender) {
                       commands.showMergeDialogueWithRevision(revisionOfSender(sender));
                   });
    for (const char* action : {"rebase:", "rebaseOnRevision:"})
        addCommand(QString::fromLatin1(action), Step::Rebase,
                   [](VLMergeRepositoryCommands& commands, QObject* sender) {
                       commands.showRebaseDialogueWithRevision(revisionOfSender(sender));
                   });
    // Registered directly because its check asks for more than a step. The upstream is tested
    // first, so without one the validator is not built, and no refusal function is given to
    // explain it.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("quickMergeRevision:"),
        {[](const Repository& repository, QObject*) {
             VLMergeRepositoryCommands::forRepository(repository).quickMergeRevision();
         },
         [](const VLGitRepository& repository) {
             return hasUpstream(repository) && isValid(repository, Step::Merge);
         }});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("quickRebaseOnRevision:"),
        {[](const Repository& repository, QObject*) {
             VLMergeRepositoryCommands::forRepository(repository).quickRebaseOnRevision();
         },
         [](const VLGitRepository& repository) {
             return hasUpstream(repository) && isValid(repository, Step::Rebase);
         }});
    // Picked oldest first, so that each applies onto the one before; reverted newest first.
    addCommand(QStringLiteral("cherryPickRevisions:"), Step::CherryPick,
               [](VLMergeRepositoryCommands& commands, QObject* sender) {
                   QStringList hashes = commitHashesOfSender(sender);
                   // A selection shown as C, B, A is picked as A, B, C. The hashes dropped on the
                   // sidebar are turned round too, so they must also arrive newest first.
                   std::reverse(hashes.begin(), hashes.end());
                   if (!hashes.isEmpty())
                       commands.showCherryPickDialogueWithRevisions(hashes);
               });
    addCommand(QStringLiteral("revertRevisions:"), Step::Revert,
               [](VLMergeRepositoryCommands& commands, QObject* sender) {
                   // The order stays C, B, A, so that each revert undoes the latest change still
                   // standing. An empty list shows no dialogue.
                   if (const QStringList hashes = commitHashesOfSender(sender); !hashes.isEmpty())
                       commands.showRevertDialogueWithRevisions(hashes);
               });
}

// Abort and Continue named after the process git has in progress, which is the one they end or go
// on with: "Abort Merge" over a stopped rebase read as if it would leave the rebase alone.
QString processCommandTitle(const VLGitRepository& repository, bool abort)
{
    const auto& status = repository.workingTree().mergeStatus();
    // A missing status is treated like no process and gets the merge title.
    switch (status ? status->mergeMode() : VLGitMergeMode::None) {
    case VLGitMergeMode::VLGitMergeModeRebase:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return abort ? localized("Abort Rebase") : localized("Continue Rebase");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return abort ? localized("Abort Cherry-Pick") : localized("Continue Cherry-Pick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return abort ? localized("Abort Revert") : localized("Continue Revert");
    // Listed instead of a default, so that the compiler can warn when a new mode is left without a
    // title.
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
    case VLGitMergeMode::None:
        break;
    }
    return abort ? localized("Abort Merge") : localized("Continue Merge");
}

void installProcessCommands()
{
    addCommand(
        QStringLiteral("abortMerge:"), Step::Abort,
        [](VLMergeRepositoryCommands& commands, QObject*) { commands.abortMerge(); },
        [](const VLGitRepository& repository) { return processCommandTitle(repository, true); });
    addCommand(
        QStringLiteral("continueMerge:"), Step::Continue,
        [](VLMergeRepositoryCommands& commands, QObject*) { commands.continueMerge(); },
        [](const VLGitRepository& repository) { return processCommandTitle(repository, false); });
    addCommand(QStringLiteral("skipMergeStep:"), Step::Skip,
               [](VLMergeRepositoryCommands& commands, QObject*) { commands.skipMergeStep(); });
}

// A merge git has in progress (a pull's, one begun in a terminal) runs again as a merge of the
// commit in MERGE_HEAD into HEAD's: its record lets the commit or abort that ends it be undone.
// Its one stop holds the paths unmerged now; once resolved they are known only as changes.
std::shared_ptr<VLGitMergeProcessInfo> adoptedMergeProcessInfo(const Repository& repository)
{
    const VLGitWorkingTree& workingTree = repository->workingTree();
    const auto& status = workingTree.mergeStatus();
    const auto head = repository->headBranch();
    // Null means nothing is adopted: a squash merge, a rebase or an unborn branch ends here. The
    // checks also guard the dereferences below.
    if (!status || status->mergeMode() != VLGitMergeMode::VLGitMergeModeMerge || !status->mergedRevision() ||
        !head || head->commitHash().isEmpty())
        return nullptr;
    auto info = std::make_shared<VLGitMergeMergeProcessInfo>();
    info->setSourceRefName(*status->mergedRevision());
    // On a detached HEAD the name is empty, and the commit hash alone says where the merge began.
    info->setTargetHEADRefName(head->isDetached() ? QString() : head->refName());
    info->setTargetCommitHash(head->commitHash());
    // The message git keeps for the stop (the composer's, once typed) comes back with it: run again,
    // the merge of a hash gets git's "Merge commit '<hash>'".
    info->setCommitMessage(status->mergeCommitMessage().value_or(QString()));
    // Has to come before steps().last() below, which needs a step to return.
    VLMergeRepositoryCommands::forRepository(repository).addMergeSequenceStep(*info);
    // Paths stay raw bytes, so a file name that is not valid UTF-8 is kept unchanged.
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : workingTree.allUnmergedWorkingTreeEntries())
        paths.append(entry.filePath());
    info->steps().last().setConflictedFilePaths(paths);
    return info;
}

} // namespace

void VLMergeInitializer::install()
{
    VLGitMergeProcessInfoManager::sharedManager().setAdopter(&adoptedMergeProcessInfo);
    // Asked by the window as it shows the repository, not by any menu item.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("putBackInterruptedReturn:"),
        {[](const Repository& repository, QObject*) {
             // No check is given: the method itself returns at once while undo is locked or when
             // the git directory holds no trace of an interrupted return.
             VLMergeRepositoryCommands::forRepository(repository).putBackInterruptedReturn();
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("putBackInterruptedMerge:"),
        {[](const Repository& repository, QObject*) {
             // Guards itself in the same way, looking for the safeguard of a merge.
             VLMergeRepositoryCommands::forRepository(repository).putBackInterruptedMerge();
         },
         {}});
    VLMergeBranchDialogueViewController::registerDefaults();
    VLApplyRevisionsDialogueViewController::migrateDefaults();
    installStartCommands();
    installProcessCommands();
    // Every call makes a new controller, owned by whoever asked for it.
    VLWorkingCopyConflictViewController::setFactory(
        [] { return std::make_unique<VLMergeConflictViewController>(); });
    // A pull is undone as a merge is: the branch back to its start, keeping local changes.
    VLTransferRepositoryCommands::setReturnToCommitActionFactory(
        [](const std::shared_ptr<VLGitRepository>& repository, const QString& targetCommitHash,
           const QString& resultCommitHash) {
            // For a pull that moved the branch from A to B, the target is A and the result is B,
            // the same roles the undo of a Continue gives them.
            auto action = std::make_shared<VLGitReturnToCommitAction>(repository);
            action->setTargetCommitHash(targetCommitHash);
            action->setResultCommitHash(resultCommitHash);
            // Cast to the base class so that the lambda's return type is the general action, not
            // this concrete one.
            return std::static_pointer_cast<VLGitAction>(action);
        });
}
