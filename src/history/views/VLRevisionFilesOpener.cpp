/*
 * Writes files of one commit out to disk and hands the written copies to an application, and
 * builds the submenu in which the user picks that application. The two functions meet in the
 * application name: the menu's handler gets a desktop entry, or an empty string for another
 * application, and openTreeEntries tells those same values apart. Nothing is opened unless the
 * export ended without an error and wrote at least one file.
 */
#include "VLRevisionFilesOpener.h"

#include "KDAlert.h"
#include "VLApplicationChooser.h"
#include "VLGitContextManager.h"
#include "VLGitExportTreeEntriesOperation.h"
#include "VLGitHistoryManager.h"
#include "VLOpenFileController.h"
#include "VLOpenFileWithApplicationMenuGenerator.h"

#include <QAction>
#include <QUrl>

void VLRevisionFilesOpener::openTreeEntries(const std::shared_ptr<VLGitRepository>& repository,
                                            const QString& commitHash, const QList<VLGitTreeEntry>& entries,
                                            const std::optional<QString>& application, QWidget* window)
{
    if (entries.isEmpty() || !repository)
        return;
    const auto operation = std::make_shared<VLGitExportTreeEntriesOperation>(
        VLGitContextManager::sharedManager().backgroundContext(), repository, commitHash, entries);
    operation->setRefusesRunnableFiles(true);
    // On the repository's queue: the main thread waits with its event loop turning.
    VLGitHistoryManager::managerWithRepository(repository)->runOperation(operation, nullptr);
    // An export that wrote nothing but has no error ends here silently; only a real error reaches
    // the window.
    if (operation->error() || operation->exportedFilePaths().isEmpty()) {
        if (operation->error())
            KDAlert::presentError(operation->error(), window);
        return;
    }
    QList<QUrl> fileURLs;
    for (const QString& path : operation->exportedFilePaths())
        fileURLs.append(QUrl::fromLocalFile(path));
    if (!application)
        VLOpenFileController::sharedController().openFilesInDefaultApplication(fileURLs);
    else if (application->isEmpty())
        VLApplicationChooser::openFilesInChosenApplication(fileURLs);
    else
        VLOpenFileController::sharedController().openFiles(fileURLs, *application);
}

void VLRevisionFilesOpener::attachOpenWithMenu(QAction* item, const QStringList& filePaths,
                                               std::function<void(const QString& application)> handler)
{
    // The files' names give their types.
    auto* generator = new VLOpenFileWithApplicationMenuGenerator;
    // The item owns the generator, so the submenu and its actions live as long as the item does.
    generator->setParent(item);
    generator->setUsesFileNames(true);
    generator->setFilePaths(filePaths);
    generator->setOpenWithApplicationAction([handler](QAction* chosen) {
        // An entry without a name is dropped here, since an empty name means "let the user choose"
        // to the handler.
        if (const QString application = chosen->data().toString(); handler && !application.isEmpty())
            handler(application);
    });
    generator->setOpenWithOtherApplicationAction([handler](QAction*) {
        if (handler)
            handler(QString());
    });
    generator->update();
    item->setMenu(generator->menu());
}
