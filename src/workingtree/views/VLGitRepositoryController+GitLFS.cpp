#include "VLGitRepositoryController.h"

#include "VLAddCustomLFSTrackedFilePatternViewController.h"
#include "VLGitLFSAddTrackedFilePatternsAction.h"
#include "VLGitLFSInstallAction.h"
#include "VLGitLFSRemoveTrackedFilePatternsAction.h"
#include "VLGitLFSUninstallAction.h"
#include "VLGitLFSUpdateAction.h"
#include "VLGitRepository.h"

#include <QDir>

namespace {

VLGitRepositoryController::FileEditorOpener& fileEditorOpener()
{
    static VLGitRepositoryController::FileEditorOpener opener;
    return opener;
}

} // namespace

// Each undo registers its redo (the command again) and runs the inverse action, whose failure
// nothing presents.
void VLGitRepositoryController::installGitLFS()
{
    auto action = std::make_shared<VLGitLFSInstallAction>(repository());
    action->setUndoAction(
        registerUndoWithTarget(sharedRepositoryController(), [](VLGitRepositoryController& self) {
            self.registerUndoWithTarget(self.sharedRepositoryController(),
                                        [](VLGitRepositoryController& again) { again.installGitLFS(); });
            self.performSilently(std::make_shared<VLGitLFSUninstallAction>(self.repository()));
        }));
    setUndoActionName(QStringLiteral("Install LFS"));
    performUndoableAction(action);
}

void VLGitRepositoryController::uninstallGitLFS()
{
    auto action = std::make_shared<VLGitLFSUninstallAction>(repository());
    action->setUndoAction(
        registerUndoWithTarget(sharedRepositoryController(), [](VLGitRepositoryController& self) {
            self.registerUndoWithTarget(self.sharedRepositoryController(),
                                        [](VLGitRepositoryController& again) { again.uninstallGitLFS(); });
            self.performSilently(std::make_shared<VLGitLFSInstallAction>(self.repository()));
        }));
    setUndoActionName(QStringLiteral("Uninstall LFS"));
    performUndoableAction(action);
}

void VLGitRepositoryController::updateGitLFS()
{
    performActionWithDidPerform(std::make_shared<VLGitLFSUpdateAction>(repository()));
}

void VLGitRepositoryController::createTrackedFilePattern()
{
    showSheet([] { return std::make_unique<VLAddCustomLFSTrackedFilePatternViewController>(); },
              [](VLGitRepositoryController& self, VLAddCustomLFSTrackedFilePatternViewController& dialogue) {
                  if (!dialogue.pattern().isEmpty())
                      self.trackPatterns({dialogue.pattern()});
              });
}

void VLGitRepositoryController::trackPatterns(const QStringList& patterns)
{
    auto action = std::make_shared<VLGitLFSAddTrackedFilePatternsAction>(repository());
    action->setPatterns(patterns);
    // The undo takes away only the patterns this added: one that was there before stays. It reads
    // them when its removal runs, which may be taken before the addition has ended.
    const std::shared_ptr<const VLGitLFSAddedPatterns> added = action->addedPatterns();
    action->setUndoAction(registerUndoWithTarget(
        sharedRepositoryController(), [patterns, added](VLGitRepositoryController& self) {
            self.registerUndoWithTarget(
                self.sharedRepositoryController(),
                [patterns](VLGitRepositoryController& again) { again.trackPatterns(patterns); });
            auto inverse = std::make_shared<VLGitLFSRemoveTrackedFilePatternsAction>(self.repository());
            inverse->setAddedPatterns(added);
            self.performSilently(inverse);
        }));
    setUndoActionName(QStringLiteral("Add LFS Tracking"));
    performUndoableAction(action);
}

void VLGitRepositoryController::removeTrackedFilePatterns(const QStringList& patterns)
{
    auto action = std::make_shared<VLGitLFSRemoveTrackedFilePatternsAction>(repository());
    action->setPatterns(patterns);
    action->setUndoAction(
        registerUndoWithTarget(sharedRepositoryController(), [patterns](VLGitRepositoryController& self) {
            self.registerUndoWithTarget(
                self.sharedRepositoryController(),
                [patterns](VLGitRepositoryController& again) { again.removeTrackedFilePatterns(patterns); });
            auto inverse = std::make_shared<VLGitLFSAddTrackedFilePatternsAction>(self.repository());
            inverse->setPatterns(patterns);
            self.performSilently(inverse);
        }));
    setUndoActionName(QStringLiteral("Remove LFS Tracking"));
    performUndoableAction(action);
}

void VLGitRepositoryController::setFileEditorOpener(FileEditorOpener opener)
{
    fileEditorOpener() = std::move(opener);
}

void VLGitRepositoryController::openGitAttributesInEditor()
{
    if (fileEditorOpener() && !repository()->isBare())
        fileEditorOpener()(QUrl::fromLocalFile(QDir(repository()->workingTreeDirectoryURL().toLocalFile())
                                                   .filePath(QStringLiteral(".gitattributes"))));
}
