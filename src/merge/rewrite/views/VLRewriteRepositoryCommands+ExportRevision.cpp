/*
 * Takes an export from the question to the written files. exportRevision() asks for the revision
 * in a sheet, archiveRevision() skips that sheet, and both meet in chooseExportDestination(),
 * which shows a save panel for an archive or a folder panel otherwise. performExportRevision()
 * then hands the work to the rewrite manager and may call itself once more when the user agrees to
 * overwrite. Panels and exports finish later, so their handlers hold the controller weakly and
 * stop if it is gone.
 */
#include "VLRewriteRepositoryCommands.h"

#include "Assert.h"
#include "KDOpenPanel.h"
#include "KDSavePanel.h"
#include "MainQueue.h"
#include "VLConfirmationAlert.h"
#include "VLExportRevisionDialogueViewController.h"
#include "VLGitHelpers.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitRewriteManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void VLRewriteRepositoryCommands::exportRevision(const QString& revision, const QStringList& filePaths)
{
    VL_ASSERT_MAIN_THREAD();
    QStringList refNames;
    // The refs keep their order of relevance, so the sheet's fallback preset is the most relevant
    // one.
    for (const std::shared_ptr<VLGitRef>& ref : repository()->allRefsSortedByRelevance())
        refNames.append(ref->refName());
    showSheet(
        [&] {
            return std::make_unique<VLExportRevisionDialogueViewController>(revision, refNames, filePaths);
        },
        [filePaths](VLRewriteRepositoryCommands& commands, VLExportRevisionDialogueViewController& dialogue) {
            // The dialogue does not keep the file paths, so the handler carries them along itself.
            commands.chooseExportDestination(dialogue.selectedRevision(), filePaths,
                                             dialogue.createsArchive());
        });
}

void VLRewriteRepositoryCommands::archiveRevision(const QString& revision, const QStringList& filePaths)
{
    chooseExportDestination(revision, filePaths, true);
}

void VLRewriteRepositoryCommands::chooseExportDestination(const QString& revision,
                                                          const QStringList& filePaths, bool createsArchive)
{
    VL_ASSERT_MAIN_THREAD();
    // Both panels are sheets and need a window to hang on; without one the export is dropped
    // quietly.
    if (!repositoryWindow())
        return;
    const auto weakSelf = weakController();
    const QString prompt = QCoreApplication::translate("VLGitRepositoryController", "Export");
    // Starts beside the repository rather than inside it: for a repository at /work/app the panel
    // opens in /work.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(repository()->fileURL().toLocalFile()).absolutePath());
    if (createsArchive) {
        // The save panel confirms replacing an existing archive itself.
        auto panel = std::make_shared<KDSavePanel>();
        panel->setDirectoryURL(folder);
        panel->setNameFieldStringValue(
            QStringLiteral("%1-%2.zip")
                .arg(repository()->name(), VLGitHelpers::makeShortObjectHash(revision)));
        panel->setAllowedFileTypes({QStringLiteral("zip")});
        panel->setPrompt(prompt);
        panel->dialog()->setObjectName(QStringLiteral("exportRevisionPanel"));
        // The handler holds the panel too, so its URL can still be read when the sheet ends.
        panel->beginSheetModalForWindow(
            repositoryWindow(), [weakSelf, panel, revision, filePaths](int response) {
                const auto self = lockCommands(weakSelf);
                // The fourth argument, overwrites, is true because the user has already agreed to
                // replace the file in the panel.
                if (self && response == 1)
                    self->performExportRevision(revision, panel->URL().toLocalFile(), true, true, filePaths);
            });
        return;
    }
    auto panel = std::make_shared<KDOpenPanel>();
    panel->setCanChooseFiles(false);
    panel->setCanChooseDirectories(true);
    panel->setDirectoryURL(folder);
    panel->setPrompt(prompt);
    panel->dialog()->setObjectName(QStringLiteral("exportRevisionPanel"));
    panel->beginSheetModalForWindow(repositoryWindow(), [weakSelf, panel, revision, filePaths](int response) {
        const auto self = lockCommands(weakSelf);
        // The list is checked before first(), which must not be called on an empty one. Nothing
        // has been confirmed about the folder's contents, so overwrites starts as false.
        if (self && response == 1 && !panel->URLs().isEmpty())
            self->performExportRevision(revision, panel->URLs().first().toLocalFile(), false, false,
                                        filePaths);
    });
}

// Runs on the main thread, but its result is handled later. For a folder that already holds one of
// the items, the first pass with overwrites false reports that, the alert asks, and a confirmed
// second pass runs with overwrites true and the same arguments.
void VLRewriteRepositoryCommands::performExportRevision(const QString& revision,
                                                        const QString& destinationPath, bool createsArchive,
                                                        bool overwrites, const QStringList& filePaths)
{
    VL_ASSERT_MAIN_THREAD();
    const auto weakSelf = weakController();
    VLGitRewriteManager::managerWithRepository(repository())
        ->exportRevision(
            revision, filePaths, destinationPath, createsArchive, overwrites,
            [weakSelf, revision, filePaths, destinationPath, createsArchive](bool destinationItemExists,
                                                                             const ErrorPtr& error) {
                // The rest touches the window and the controller, so it is moved to the main
                // queue.
                MainQueue::async([=] {
                    const auto self = lockCommands(weakSelf);
                    // A successful export ends here without a message.
                    if (!self || !error)
                        return;
                    // Only a clash at the destination can be settled by asking, and asking needs a
                    // window; other errors are presented as they are.
                    if (!destinationItemExists || !self->repositoryWindow()) {
                        self->presentError(error);
                        return;
                    }
                    VLConfirmationAlert::present(
                        self->repositoryWindow(),
                        QCoreApplication::translate("VLGitRepositoryController",
                                                    "Item Exists at Destination Path"),
                        QCoreApplication::translate(
                            "VLGitRepositoryController",
                            "One or more items already exist at the destination path. Do you want to "
                            "overwrite existing files and folders?"),
                        QCoreApplication::translate("VLGitRepositoryController", "Overwrite"),
                        [weakSelf, revision, filePaths, destinationPath, createsArchive](bool confirmed) {
                            // Locked afresh, since the controller may have gone away while the
                            // alert was open.
                            const auto again = lockCommands(weakSelf);
                            if (again && confirmed)
                                again->performExportRevision(revision, destinationPath, createsArchive, true,
                                                             filePaths);
                        });
                });
            });
}
