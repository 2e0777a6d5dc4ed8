/*
 * Shows the "Rebase Onto" sheet and passes its answers to one of two routes, chosen by whether
 * commits were given.
 */
#include "VLRewriteRepositoryCommands.h"

#include "VLMergeRepositoryCommands.h"
#include "VLRebaseOntoBranchDialogueViewController.h"

void VLRewriteRepositoryCommands::rebaseOnto(const QStringList& revisions)
{
    using Dialogue = VLRebaseOntoBranchDialogueViewController;
    // An empty list means the full form, where the dialogue fills in HEAD's branch itself.
    const bool isPartial = !revisions.isEmpty();
    showSheet([&] { return std::make_unique<Dialogue>(repository(), revisions, isPartial); },
              [](VLRewriteRepositoryCommands& commands, Dialogue& dialogue) {
                  // Selected commits are replayed as a rewrite, while a whole branch goes through
                  // the merge area's ordinary rebase, which also needs the current base.
                  if (dialogue.isPartialRebase())
                      commands.performRewrite({VLGitRewriteKind::RebaseOnto, dialogue.selectedRevisions(),
                                               dialogue.selectedTargetBaseRevision()});
                  else
                      VLMergeRepositoryCommands::forController(commands.controller())
                          .rebaseRevision(dialogue.selectedRevisions().first(),
                                          dialogue.selectedCurrentBaseRevision(),
                                          dialogue.selectedTargetBaseRevision(), 0);
              });
}
