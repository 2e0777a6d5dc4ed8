/*
 * Turns a request to merge, rebase, cherry-pick or revert into a call on the command methods that
 * start the git process. The four sheet methods pass showSheet one callback that builds the
 * dialogue and another that reads the choices back from it and starts the command. The two quick
 * methods skip the dialogue and use the ref that the head branch tracks.
 */
#include "VLMergeRepositoryCommands.h"

#include "VLApplyRevisionsDialogueViewController.h"
#include "VLGitBranch.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLMergeBranchDialogueViewController.h"

void VLMergeRepositoryCommands::showMergeDialogueWithRevision(const QString& revision)
{
    using Dialogue = VLMergeBranchDialogueViewController;
    // The builder captures the revision by reference, so it is only valid while this method runs.
    // The second callback captures nothing and takes the revision from the dialogue, where the
    // selection may differ from the one preset here.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<Dialogue>(repository(), Dialogue::Kind::Merge);
            dialogue->setSelectedRevision(revision);
            return dialogue;
        },
        [](VLMergeRepositoryCommands& commands, Dialogue& dialogue) {
            commands.mergeWithRevision(dialogue.selectedRevision(), dialogue.mergeOptions());
        });
}

void VLMergeRepositoryCommands::showRebaseDialogueWithRevision(const QString& revision)
{
    using Dialogue = VLMergeBranchDialogueViewController;
    showSheet(
        [&] {
            auto dialogue = std::make_unique<Dialogue>(repository(), Dialogue::Kind::Rebase);
            dialogue->setSelectedRevision(revision);
            return dialogue;
        },
        [](VLMergeRepositoryCommands& commands, Dialogue& dialogue) {
            // Options are fixed at 0 and the dialogue's mergeOptions() is not read. The rebase is
            // still validated first and may ask for confirmation before it starts.
            commands.rebaseWithRevision(dialogue.selectedRevision(), 0);
        });
}

void VLMergeRepositoryCommands::showCherryPickDialogueWithRevisions(const QStringList& revisions)
{
    using Dialogue = VLApplyRevisionsDialogueViewController;
    showSheet([&] { return std::make_unique<Dialogue>(repository(), Dialogue::Kind::CherryPick, revisions); },
              [](VLMergeRepositoryCommands& commands, Dialogue& dialogue) {
                  // Bit 1 in the options means nothing gets committed; undo then restores a
                  // snapshot of the files.
                  commands.cherryPickRevisions(dialogue.revisions(), dialogue.mainlineParentNumber(),
                                               dialogue.options());
              });
}

void VLMergeRepositoryCommands::showRevertDialogueWithRevisions(const QStringList& revisions)
{
    using Dialogue = VLApplyRevisionsDialogueViewController;
    showSheet([&] { return std::make_unique<Dialogue>(repository(), Dialogue::Kind::Revert, revisions); },
              [](VLMergeRepositoryCommands& commands, Dialogue& dialogue) {
                  commands.revertRevisions(dialogue.revisions(), dialogue.mainlineParentNumber(),
                                           dialogue.options());
              });
}

void VLMergeRepositoryCommands::quickMergeRevision()
{
    const auto head = repository()->headBranch();
    // Without a head branch or a tracked ref, nothing happens and no error is shown.
    if (const auto tracked = head ? head->trackedRef() : nullptr)
        mergeWithRevision(tracked->refName(), 0);
}

void VLMergeRepositoryCommands::quickRebaseOnRevision()
{
    const auto head = repository()->headBranch();
    // Unlike the quick merge, this can still stop at the rewrite warning, because
    // rebaseWithRevision goes through confirmRebase.
    if (const auto tracked = head ? head->trackedRef() : nullptr)
        rebaseWithRevision(tracked->refName(), 0);
}
