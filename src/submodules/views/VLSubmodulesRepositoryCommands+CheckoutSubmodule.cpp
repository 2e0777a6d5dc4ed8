/*
 * Fetches one, several or all submodules, and checks out a revision in a submodule's own
 * repository. Every fetch ends in fetchSubmoduleWithOptions, one action for each submodule, and
 * registers no undo here. The checkout finds out where the submodule stands, registers the undo
 * that leads back there and then performs its action.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutSubmoduleRevisionAction.h"
#include "VLFetchSubmoduleViewController.h"
#include "VLGitFetchSubmoduleAction.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

void VLSubmodulesRepositoryCommands::fetchSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet([&] { return std::make_unique<VLFetchSubmoduleViewController>(repository(), submodule); },
              [](VLSubmodulesRepositoryCommands& self, VLFetchSubmoduleViewController& dialogue) {
                  // All submodules win over a selected one; with neither, nothing is fetched.
                  if (dialogue.fetchesAllSubmodules())
                      self.fetchAllSubmodulesWithOptions(dialogue.fetchOptions());
                  else if (const auto selected = dialogue.selectedSubmodule())
                      self.fetchSubmoduleWithOptions(selected, dialogue.fetchOptions());
              });
}

void VLSubmodulesRepositoryCommands::fetchSubmoduleWithOptions(const std::shared_ptr<VLGitSubmodule>& submodule,
                                                               quint64 options)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    performActionWithDidPerform(std::make_shared<VLGitFetchSubmoduleAction>(repository(), submodule, options));
}

void VLSubmodulesRepositoryCommands::fetchSubmodulesWithOptions(
    const QList<std::shared_ptr<VLGitSubmodule>>& submodules, quint64 options)
{
    // The remotes are read when each fetch runs; one without a checkout would only fail.
    VLGitOpenSubmoduleActionValidator validator(repository());
    for (const auto& submodule : submodules) {
        // One validator serves the whole loop and is pointed at each submodule in turn. One that
        // does not validate is passed over, and the loop goes on with the next.
        validator.submodule = submodule;
        if (validator.validateBefore(nullptr))
            fetchSubmoduleWithOptions(submodule, options);
    }
}

void VLSubmodulesRepositoryCommands::fetchAllSubmodulesWithOptions(quint64 options)
{
    fetchSubmodulesWithOptions(repository()->allSubmodulesSortedByName(), options);
}

void VLSubmodulesRepositoryCommands::checkoutSubmoduleRevision(
    const std::shared_ptr<VLGitSubmodule>& submodule, const QString& revision)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    const auto own = submodule->submoduleRepository();
    if (!own)
        return;
    // What the undo checks out again: the branch, or the commit of a detached HEAD.
    const auto head = own->headBranch();
    // On a branch the ref name is taken, not the commit, so that the undo returns to the branch
    // instead of detaching HEAD at its tip. A detached or unknown HEAD falls back to the record's
    // commit hash.
    const QString currentRevision = head && !head->isDetached() ? head->refName() : submodule->commitHash();
    checkoutSubmoduleRevision(own, revision, currentRevision);
}

void VLSubmodulesRepositoryCommands::checkoutSubmoduleRevision(
    const std::shared_ptr<VLGitRepository>& submoduleRepository, const QString& revision,
    const QString& currentRevision)
{
    auto action =
        std::make_shared<VLGitCheckoutSubmoduleRevisionAction>(repository(), submoduleRepository, revision);
    // The undo and redo closures hold the submodule's repository weakly: once it is gone, both do
    // nothing.
    const std::weak_ptr<VLGitRepository> weak = submoduleRepository;
    action->setUndoAction(
        registerUndo([weak, revision, currentRevision](VLSubmodulesRepositoryCommands& self) {
            const auto own = weak.lock();
            // Returning before the redo is registered leaves no redo for an undo that changed
            // nothing.
            if (!own || currentRevision.isEmpty())
                return;
            // The redo passes both revisions on in their first order. Going from branch A to
            // commit C, the undo checks out A, and the redo checks out C with A again as the way
            // back.
            self.registerUndo([weak, revision, currentRevision](VLSubmodulesRepositoryCommands& again) {
                if (const auto own = weak.lock())
                    again.checkoutSubmoduleRevision(own, revision, currentRevision);
            });
            self.performSilently(std::make_shared<VLGitCheckoutSubmoduleRevisionAction>(
                self.repository(), own, currentRevision));
        }));
    setUndoActionName(QStringLiteral("Checkout Submodule Revision"));
    performUndoableAction(action);
}
