/*
 * Saves commits or working copy changes as patch files. For commits, the sheet or the quick
 * command settles the options and destination, and savePatchesForRevisions() runs the action and
 * shows the files. For entries, a save panel gives the path, and the second
 * saveWorkingCopyPatchForEntries() asks the working tree manager for the diff and writes it
 * itself. Panels and diffs answer later, so their callbacks hold the controller weakly and stop
 * when it is gone. Both ways follow the same stored choice about path prefixes.
 */
#include "VLWorkingTreeRepositoryCommands.h"

#include "KDFileDialog.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLGitDiffOptions.h"
#include "VLGitRepository.h"
#include "VLGitSavePatchAction.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLGitWorkingTreeManager.h"
#include "VLOpenFileController.h"
#include "VLSavePatchDialogueViewController.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSaveFile>

namespace {

// The context is the lookup key of the translations: texts used through this function have to be
// listed under VLGitRepositoryController, not under this class.
QString translated(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

// The message shows the path with the platform's separators, while the error's file path entry
// keeps it as given.
ErrorPtr fileWriteError(const QString& path, const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey), translated("The patch could not be saved.")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          translated("“%1” could not be written: %2").arg(QDir::toNativeSeparators(path), reason)},
         {QString::fromLatin1(ErrorFilePathKey), path}});
}

// The panel belongs to the window and deletes itself when closed, so callers neither delete it nor
// keep the pointer. They add their mode and connections and then call open(), which returns at
// once.
QFileDialog* makeSavePanel(QWidget* window, const QString& name)
{
    auto* panel = new KDFileDialog(window);
    panel->setObjectName(name);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setWindowModality(Qt::WindowModal);
    panel->setWindowTitle(translated("Save"));
    panel->setLabelText(QFileDialog::Accept, translated("Save"));
    return panel;
}

} // namespace

void VLWorkingTreeRepositoryCommands::showSavePatchDialogueWithRevisions(const QStringList& revisions)
{
    if (revisions.isEmpty())
        return;
    // The first callback refers to the argument itself, so it has to run before this method
    // returns. The second copies the revisions because the user confirms the sheet later.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLSavePatchDialogueViewController>();
            dialogue->setRevisions(revisions);
            dialogue->update();
            return dialogue;
        },
        [revisions](VLWorkingTreeRepositoryCommands& self, VLSavePatchDialogueViewController& dialogue) {
            // Taken once, when the sheet is confirmed: a change of the default while the folder
            // panel is open does not affect this save.
            const std::shared_ptr<const VLGitDiffOptions> options = dialogue.diffOptions();
            QWidget* panelWindow = self.repositoryWindow();
            if (!panelWindow)
                return;
            QFileDialog* panel = makeSavePanel(panelWindow, QStringLiteral("savePatchFolderPanel"));
            panel->setFileMode(QFileDialog::Directory);
            panel->setOption(QFileDialog::ShowDirsOnly);
            panel->setDirectory(self.repository()->fileURL().toLocalFile());
            const auto weakSelf = self.weakController();
            // The panel is also the context of the connection, which therefore ends with it.
            // Cancelling emits no fileSelected, and nothing is saved.
            QObject::connect(panel, &QFileDialog::fileSelected, panel,
                             [weakSelf, revisions, options](const QString& path) {
                                 if (const auto controller = weakSelf.lock())
                                     forController(*controller)
                                         .savePatchesForRevisions(revisions, QUrl::fromLocalFile(path),
                                                                  options);
                             });
            panel->open();
        });
}

void VLWorkingTreeRepositoryCommands::quickSavePatchForRevisions(const QStringList& revisions)
{
    if (revisions.isEmpty())
        return;
    auto options = std::make_shared<VLGitDiffOptions>();
    // The same key the sheet's checkbox writes, so the quick command follows the choice last made
    // there.
    options->omitsPrefixes = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsSavePatchOmitPrefixes));
    // The empty URL names no folder and leaves the destination to the action.
    savePatchesForRevisions(revisions, QUrl(), options);
}

void VLWorkingTreeRepositoryCommands::savePatchesForRevisions(
    const QStringList& revisions, const QUrl& destinationURL,
    const std::shared_ptr<const VLGitDiffOptions>& options)
{
    auto action = std::make_shared<VLGitSavePatchAction>(repository());
    action->setRevisions(revisions);
    action->setDestinationURL(destinationURL);
    action->setOptions(options);
    const auto weakSelf = weakController();
    // The callback holds the action as well, because the list of created files is read from it
    // after it has ended.
    performAction(action, [weakSelf, action](const ErrorPtr& error) {
        const auto self = weakSelf.lock();
        if (!self)
            return;
        // The files that were written are shown even when others failed, and the failure is named.
        if (!action->createdPatchFileURLs().isEmpty())
            VLOpenFileController::sharedController().openFilesInFinder(action->createdPatchFileURLs());
        if (error)
            self->presentError(error);
    });
}

void VLWorkingTreeRepositoryCommands::saveWorkingCopyPatchForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    QWidget* window = repositoryWindow();
    if (!window || entries.isEmpty())
        return;
    QFileDialog* panel = makeSavePanel(window, QStringLiteral("saveWorkingCopyPatchPanel"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setDirectory(repository()->fileURL().toLocalFile());
    // A single entry lends its name, so "main.cpp" suggests "main.cpp.patch"; several entries
    // share one neutral name.
    panel->selectFile(entries.size() == 1 ? entries.first().fileName() + QStringLiteral(".patch")
                                          : QStringLiteral("changes.patch"));
    const auto weakSelf = weakController();
    QObject::connect(panel, &QFileDialog::fileSelected, panel, [weakSelf, entries](const QString& path) {
        if (const auto controller = weakSelf.lock())
            forController(*controller).saveWorkingCopyPatchForEntries(entries, path);
    });
    panel->open();
}

void VLWorkingTreeRepositoryCommands::saveWorkingCopyPatchForEntries(
    const QList<VLGitWorkingTreeEntry>& entries, const QString& filePath)
{
    // The entries' unstaged changes, as `git diff` shows them (untracked files have none); entries
    // with staged changes only give those.
    const bool isStaged =
        std::none_of(entries.begin(), entries.end(), [](const VLGitWorkingTreeEntry& entry) {
            return entry.hasUnstagedChanges() && !entry.isUntracked();
        });
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    auto options = std::make_shared<VLGitDiffOptions>();
    options->omitsPrefixes = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsSavePatchOmitPrefixes));
    const auto weakSelf = weakController();
    auto write = [weakSelf, filePath](const QByteArray& patch, const ErrorPtr& error) {
        // Error sheets and the file viewer belong to the main thread, so the whole answer is
        // handled there.
        MainQueue::async([weakSelf, filePath, patch, error] {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if (error)
                return self->presentError(error);
            // Checked before the file is opened, so an existing file of that name is not replaced
            // by an empty one.
            if (patch.isEmpty())
                return self->presentError(
                    fileWriteError(filePath, translated("the entries have no changes to save.")));
            // Written aside and renamed over the file: a failed write leaves what was there.
            QSaveFile file(filePath);
            // The order matters: commit() does the renaming and must be reached only after every
            // byte was accepted. If an earlier test fails, the temporary file is dropped with the
            // QSaveFile.
            if (!file.open(QIODevice::WriteOnly) || file.write(patch) != patch.size() || !file.commit())
                return self->presentError(fileWriteError(filePath, file.errorString()));
            VLOpenFileController::sharedController().openFilesInFinder({QUrl::fromLocalFile(filePath)});
        });
    };
    if (isStaged)
        manager->patchByComparingIndexToBaseForEntries(entries, options, std::move(write));
    else
        manager->patchByComparingWorkingTreeToIndexForEntries(entries, options, std::move(write));
}
