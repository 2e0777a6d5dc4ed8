#include "VLDiffRepositoryCommands.h"

#include "VLCompareToolController.h"
#include "VLGitAction.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLSelectCompareToolDialogueViewController.h"

QStringList VLDiffRepositoryCommands::pathsOfEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    QStringList paths;
    for (const VLGitWorkingTreeEntry& entry : entries)
        paths.append(entry.path());
    return paths;
}

void VLDiffRepositoryCommands::withDiffTool(Launch launch)
{
    const auto run = [launch](VLDiffRepositoryCommands& self) {
        const auto tools = VLCompareToolController::controllerWithRepository(self.repository());
        launch(*tools, self);
    };
    if (VLCompareToolController::configuredDiffTool()) {
        run(*this);
        return;
    }
    showSheet(
        [] {
            return std::make_unique<VLSelectCompareToolDialogueViewController>(
                VLSelectCompareToolDialogueViewController::Kind::DiffTool);
        },
        [run](VLDiffRepositoryCommands& self, VLSelectCompareToolDialogueViewController&) { run(self); });
}

void VLDiffRepositoryCommands::compareWorkingTreeWithIndexForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    const QStringList paths = pathsOfEntries(entries);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareWorkingTreeWithIndexForFilePaths(
            paths, [weak = self.weakController()](const ErrorPtr& error) {
                if (const auto controller = weak.lock(); controller && error)
                    controller->presentError(error);
            });
    });
}

void VLDiffRepositoryCommands::compareIndexWithBaseForEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    const QStringList paths = pathsOfEntries(entries);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareIndexWithBaseForFilePaths(paths, [weak = self.weakController()](const ErrorPtr& error) {
            if (const auto controller = weak.lock(); controller && error)
                controller->presentError(error);
        });
    });
}

void VLDiffRepositoryCommands::compareWorkingTreeWithBaseForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    const QStringList paths = pathsOfEntries(entries);
    withDiffTool([paths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
        tools.compareWorkingTreeWithBaseForFilePaths(
            paths, [weak = self.weakController()](const ErrorPtr& error) {
                if (const auto controller = weak.lock(); controller && error)
                    controller->presentError(error);
            });
    });
}

void VLDiffRepositoryCommands::compareRevision(const QString& revision, const QString& otherRevision,
                                               const QStringList& filePaths)
{
    withDiffTool(
        [revision, otherRevision, filePaths](VLCompareToolController& tools, VLDiffRepositoryCommands& self) {
            tools.compareRevision(revision, otherRevision, filePaths,
                                  [weak = self.weakController()](const ErrorPtr& error) {
                                      if (const auto controller = weak.lock(); controller && error)
                                          controller->presentError(error);
                                  });
        });
}

void VLDiffRepositoryCommands::openMergeToolForEntry(const VLGitWorkingTreeEntry& entry,
                                                     std::function<void(bool resolved)> handler)
{
    const auto run = [entry, handler](VLDiffRepositoryCommands& self) {
        const auto weak = self.weakController();
        VLCompareToolController::controllerWithRepository(self.repository())
            ->openMergeToolForConflictedEntry(entry, [weak, handler](bool resolved, const ErrorPtr& error) {
                const auto controller = weak.lock();
                if (!controller)
                    return;
                if (error)
                    controller->presentError(error);
                // The resolution changed the index: the working copy shows it.
                controller->performReloadActionWithOptions(
                    qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
                if (handler)
                    handler(resolved);
            });
    };
    if (VLCompareToolController::configuredMergeTool()) {
        run(*this);
        return;
    }
    showSheet(
        [] {
            return std::make_unique<VLSelectCompareToolDialogueViewController>(
                VLSelectCompareToolDialogueViewController::Kind::MergeTool);
        },
        [run](VLDiffRepositoryCommands& self, VLSelectCompareToolDialogueViewController&) { run(self); });
}
