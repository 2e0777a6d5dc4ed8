/*
 * Starts comparisons and conflict resolution in external tools through VLCompareToolController,
 * asking for a tool first when none is configured. The comparisons reduce their arguments to
 * paths, revisions or blob names and wrap the final call in a launch, which withDiffTool runs at
 * once or after the select sheet. Since that can be much later, launches capture values and
 * receive the commands object as a parameter, and callbacks hold the controller weakly. Merging
 * has its own path, because its caller must also learn when no tool was chosen.
 */
#include "VLDiffRepositoryCommands.h"

#include "MainQueue.h"
#include "VLCompareRevisionsViewController.h"
#include "VLCompareToolController.h"
#include "VLDialogueWindowController.h"
#include "VLGitAction.h"
#include "VLGitChangeset.h"
#include "VLGitCommit.h"
#include "VLGitDiffOptions.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLSelectCompareToolDialogueViewController.h"

QStringList VLDiffRepositoryCommands::pathsOfEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                     bool includesOriginalPaths)
{
    QStringList paths;
    // A file renamed from a.txt to b.txt gives b.txt and then a.txt with includesOriginalPaths,
    // and b.txt alone without it.
    for (const VLGitWorkingTreeEntry& entry : entries) {
        paths.append(entry.path());
        // Without the name it had, git sees a file added from nothing, not the rename.
        if (const std::optional<QString> original = entry.originalRelativePath();
            includesOriginalPaths && original)
            paths.append(*original);
    }
    return paths;
}

void VLDiffRepositoryCommands::withDiffTool(Launch launch)
{
    // Takes the commands as a parameter instead of capturing this, so that the sheet's callback
    // can pass the object it is given.
    const auto run = [launch](VLDiffRepositoryCommands& self) {
        const auto tools = VLCompareToolController::controllerWithRepository(self.repository());
        launch(*tools, self);
    };
    if (VLCompareToolController::configuredDiffTool()) {
        run(*this);
        return;
    }
    // Nothing of the launch has run at this point; the second callback carries on with it once a
    // tool is selected.
    showSheet(
        [gitRepository = repository()->gitRepository()] {
            return std::make_unique<VLSelectCompareToolDialogueViewController>(
                VLSelectCompareToolDialogueViewController::Kind::DiffTool, gitRepository);
        },
        [run](VLDiffRepositoryCommands& self, VLSelectCompareToolDialogueViewController&) { run(self); });
}

void VLDiffRepositoryCommands::compareWorkingTreeWithIndexForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    // Read out now because entries is a reference that may be gone when the launch runs after the
    // sheet.
    const QStringList paths = pathsOfEntries(entries, false);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareWorkingTreeWithIndexForFilePaths(paths, self.presentingFailure());
    });
}

void VLDiffRepositoryCommands::compareIndexWithBaseForEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    const QStringList paths = pathsOfEntries(entries, true);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareIndexWithBaseForFilePaths(paths, self.presentingFailure());
    });
}

void VLDiffRepositoryCommands::compareWorkingTreeWithBaseForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    const QStringList paths = pathsOfEntries(entries, true);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareWorkingTreeWithBaseForFilePaths(paths, self.presentingFailure());
    });
}

void VLDiffRepositoryCommands::compareRevision(const QString& revision, const QString& otherRevision,
                                               const QStringList& filePaths)
{
    // The revisions and paths are captured by value for the same reason: the launch can outlive
    // this call.
    withDiffTool(
        [revision, otherRevision, filePaths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
            tools.compareRevision(revision, otherRevision, filePaths, self.presentingFailure());
        });
}

void VLDiffRepositoryCommands::compareFilesWithFirstParent(const VLGitCommit& commit, const QStringList& filePaths)
{
    // An empty path list must stop here: passed on, it would ask for the two whole revisions, as
    // compareRevisions does with {}. The parent goes first, so the commit is the later side.
    if (!commit.isNull() && !commit.parentCommitHashes().isEmpty() && !filePaths.isEmpty())
        compareRevision(commit.parentCommitHashes().first(), commit.commitHash(), filePaths);
}

void VLDiffRepositoryCommands::compareFileWithParent(const QString& commitHash, const QString& parentRevision,
                                                     const QString& filePath)
{
    // Without one of the three there is nothing definite to compare, and the request is dropped
    // without an error.
    if (commitHash.isEmpty() || parentRevision.isEmpty() || filePath.isEmpty())
        return;
    // Limited to the new path, git pairs no rename and hands the tool nothing on the left.
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadChangesetForRevision(
            commitHash, {}, std::make_shared<VLGitDiffOptions>(),
            [weak = weakController(), commitHash, parentRevision,
             filePath](const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr&) {
                // Changes that cannot be read leave the file compared under its one name.
                QStringList filePaths{filePath};
                // For a file renamed from old.c to new.c, the entry found under new.c supplies the
                // paths to compare in place of the single name. With no matching entry the single
                // name stays.
                if (changeset)
                    for (const VLGitChangesetEntry& entry : changeset->entries())
                        if (entry.filePath == filePath)
                            filePaths = entry.comparedFilePaths();
                // Whichever thread the changes arrive on, the comparison goes on in the main
                // queue, since it may have to show the select sheet.
                MainQueue::async([weak, commitHash, parentRevision, filePaths] {
                    // A repository closed while the changes were loading ends the request here.
                    if (const auto commands = lockCommands(weak))
                        commands->compareRevision(parentRevision, commitHash, filePaths);
                });
            });
}

void VLDiffRepositoryCommands::compareRevisionRange(const QString& revisionRange, const QStringList& filePaths)
{
    // The range is handed over as one string; it is not split or checked here.
    withDiffTool([revisionRange, filePaths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareRevisionRange(revisionRange, filePaths, self.presentingFailure());
    });
}

void VLDiffRepositoryCommands::compareRevisions(const QStringList& revisions)
{
    // The first revision is the starting side and the last the ending side; the empty list leaves
    // the files unrestricted.
    if (revisions.size() == 2)
        compareRevision(revisions.first(), revisions.last(), {});
    else
        compareRevisionsDialogue(revisions);
}

void VLDiffRepositoryCommands::compareRevisionsDialogue(const QStringList& revisions)
{
    // Both sheets below need a window to be shown on.
    if (!repositoryWindow())
        return;
    // The tool comes first, so that the revisions are asked for only when they can be compared.
    if (!VLCompareToolController::configuredDiffTool()) {
        // The launch serves only as a continuation: it ignores the tools and calls this method
        // again, which checks for a configured tool afresh.
        withDiffTool([revisions](VLCompareToolController&, VLDiffRepositoryCommands& self) {
            // The select sheet is still ending: the next one begins on the next turn.
            MainQueue::async([weak = self.weakController(), revisions] {
                if (const auto commands = lockCommands(weak))
                    commands->compareRevisionsDialogue(revisions);
            });
        });
        // The dialogue is opened by that second call, not by this one.
        return;
    }
    showSheet(
        [repository = repository(), revisions] {
            auto dialogue = std::make_unique<VLCompareRevisionsViewController>(repository);
            if (!revisions.isEmpty())
                dialogue->setStartingRevision(revisions.first());
            // With one revision, or three, only the starting side is preset and the ending side is
            // left as the dialogue has it.
            if (revisions.size() == 2)
                dialogue->setEndingRevision(revisions.last());
            return dialogue;
        },
        [](VLDiffRepositoryCommands& commands, VLCompareRevisionsViewController& dialogue) {
            // Goes through withDiffTool once more, which normally launches directly because a tool
            // was configured before the dialogue opened.
            commands.compareRevision(dialogue.startingRevision(), dialogue.endingRevision(), {});
        });
}

bool VLDiffRepositoryCommands::canCompareUnmergedEntry(const VLGitWorkingTreeEntry& entry,
                                                       UnmergedComparison comparison)
{
    if (!entry.isUnmerged())
        return false;
    // A file modified on both sides has all three stages, so each of the comparisons is possible.
    if (entry.isUnmergedStatusBothModified())
        return true;
    // The other conflicts lack a stage. Added by both has no merge base, leaving mine and theirs;
    // deleted by them leaves the base and mine; deleted by us leaves the base and theirs.
    switch (comparison) {
    case UnmergedComparison::MineToTheirs:
        return entry.isUnmergedStatusBothAdded();
    case UnmergedComparison::MineToBase:
        return entry.isUnmergedStatusDeletedByThem();
    case UnmergedComparison::TheirsToBase:
        return entry.isUnmergedStatusDeletedByUs();
    }
    // Reached only with a value outside the enumeration, as each case returns.
    return false;
}

void VLDiffRepositoryCommands::compareUnmergedEntry(const VLGitWorkingTreeEntry& entry,
                                                    UnmergedComparison comparison)
{
    // Checked again here because a name for an absent stage would refer to no blob.
    if (!canCompareUnmergedEntry(entry, comparison))
        return;
    // git's names of the index stages: 1 the merge base, 2 mine, 3 theirs.
    const auto stage = [path = entry.path()](int number) {
        // Stage 2 of src/a.c becomes ":2:src/a.c". The path is filled in last, so that a "%1" in a
        // file name is not taken for a placeholder.
        return QStringLiteral(":%1:%2").arg(number).arg(path);
    };
    // Mine to theirs compares stages 2 and 3, mine to base 1 and 2, theirs to base 1 and 3; the
    // base, where it takes part, is on the left.
    const QString left = comparison == UnmergedComparison::MineToTheirs ? stage(2) : stage(1);
    const QString right = comparison == UnmergedComparison::MineToBase ? stage(2) : stage(3);
    withDiffTool([left, right](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareBlob(left, right, self.presentingFailure());
    });
}

void VLDiffRepositoryCommands::compareBlob(const QString& blobHash, const QString& otherBlobHash)
{
    withDiffTool([blobHash, otherBlobHash](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareBlob(blobHash, otherBlobHash, self.presentingFailure());
    });
}

std::function<void(const ErrorPtr& error)> VLDiffRepositoryCommands::presentingFailure() const
{
    // Holds the controller weakly, as a tool can report after the repository is closed. A null
    // error means there is nothing to present.
    return [weak = weakController()](const ErrorPtr& error) {
        if (const auto controller = weak.lock(); controller && error)
            controller->presentError(error);
    };
}

void VLDiffRepositoryCommands::openMergeToolForEntry(const VLGitWorkingTreeEntry& entry,
                                                     std::function<void(bool resolved)> handler)
{
    // Copies the entry and the handler, as it may run from the sheet's callback after this method
    // has returned.
    const auto run = [entry, handler](VLDiffRepositoryCommands& self) {
        const auto weak = self.weakController();
        VLCompareToolController::controllerWithRepository(self.repository())
            ->openMergeToolForConflictedEntry(entry, [weak, handler](bool resolved, const ErrorPtr& error) {
                // Once the controller is gone the handler is not called either.
                const auto controller = weak.lock();
                if (!controller)
                    return;
                // An error does not end the callback: the status is still reloaded and the handler
                // still gets its answer.
                if (error)
                    controller->presentError(error);
                // The resolution changed the index: the working copy shows it.
                controller->performReloadActionWithOptions(
                    qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
                // Called last, when the reload has already been requested.
                if (handler)
                    handler(resolved);
            });
    };
    // The merge tool is configured separately from the diff tool, so having one says nothing about
    // the other.
    if (VLCompareToolController::configuredMergeTool()) {
        run(*this);
        return;
    }
    // Without a tool chosen nothing runs: the caller, waiting for the tool, learns so.
    QWidget* window = repositoryWindow();
    if (!window) {
        if (handler)
            handler(false);
        return;
    }
    // Begins the sheet directly to see its response: a cancelled sheet must still answer the
    // handler with false.
    controller().beginDialogueSheet(
        window,
        std::make_unique<VLSelectCompareToolDialogueViewController>(
            VLSelectCompareToolDialogueViewController::Kind::MergeTool, repository()->gitRepository()),
        [run, handler](VLGitRepositoryController& controller, int response) {
            // The commands are obtained from the controller passed in, so the callback does not
            // depend on this object still existing. From here on, run is responsible for answering
            // the handler.
            if (response == VLDialogueWindowController::Submitted)
                run(forController(controller));
            else if (handler)
                handler(false);
        });
}
