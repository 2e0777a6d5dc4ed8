/*
 * Runs the bookmark commands of the repositories manager as actions on the shared VLActionManager,
 * after a panel or alert where the user has to choose. Panels and dialogues are opened without
 * blocking, so a command continues in signal handlers and completion callbacks, which hold the
 * controller through a QPointer because it may be gone by then. performAction is the usual route
 * and sends a failure to presentError; locating a repository and making a group call the manager
 * themselves, since they have work to do on failure too. The repository opener and the last panel
 * folder are shared by all controllers, and openBookmark does nothing until setRepositoryOpener
 * has installed an opener.
 */
#include "VLBookmarksController.h"

#include "Assert.h"
#include "KDFileDialog.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "UndoManager.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLBookmark.h"
#include "VLBookmarkHelpers.h"
#include "VLBookmarksSeachLocalHardDriveViewController.h"
#include "VLBookmarksSidebarItem.h"
#include "VLCreateBookmarkAction.h"
#include "VLCreateBookmarkFolderAction.h"
#include "VLCreateBookmarksAction.h"
#include "VLCreateRepositoryAction.h"
#include "VLDeleteBookmarksAction.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitErrorController.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLLocateRepositoryAction.h"
#include "VLLog.h"
#include "VLMoveBookmarksToParentBookmarkAction.h"
#include "VLOpenFileController.h"
#include "VLRenameBookmarkAction.h"
#include "VLSortChildBookmarksAction.h"
#include "VLUndoController.h"
#include "VLValidateBookmarkRepositoriesAction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThreadPool>

namespace {

// The bookmarks of the folders' repositories, each once, in the folders' order.
QList<std::shared_ptr<VLBookmark>> bookmarksOfFolders(const QList<QUrl>& folders)
{
    QList<std::shared_ptr<VLBookmark>> bookmarks;
    const auto context = ManagedObjectContext::mainContext();
    // With no open store the result is an empty list, which callers treat as nothing to show.
    if (!context)
        return bookmarks;
    for (const QUrl& folder : folders) {
        auto repository = VLGitRepository::fetchRepositoryWithFileURL(folder, *context, nullptr);
        // A folder through a symbolic link is listed as the folder it leads to.
        if (const QUrl resolved = VLGitRepository::resolvedFolderURL(folder);
            !repository && !resolved.isEmpty())
            repository = VLGitRepository::fetchRepositoryWithFileURL(resolved, *context, nullptr);
        // A folder without a record, or whose record has no bookmark, adds nothing, so the result
        // can be shorter than the folder list.
        const auto bookmark = repository ? repository->bookmark() : nullptr;
        // Two folders can lead to one record: given /r and a link /l to /r, both lookups may find
        // the same bookmark, and comparing object IDs keeps only the first.
        if (bookmark && std::none_of(bookmarks.cbegin(), bookmarks.cend(), [&bookmark](const auto& other) {
                return other->objectID() == bookmark->objectID();
            }))
            bookmarks.append(bookmark);
    }
    return bookmarks;
}

// Holds the one opener for the whole process. It starts as an empty std::function, which tests
// false, so callers check it before calling. Returning a reference lets setRepositoryOpener assign
// to it.
VLBookmarksController::RepositoryOpener& repositoryOpener()
{
    static VLBookmarksController::RepositoryOpener opener;
    return opener;
}

// The existing folders of the repositories in the selection and below it, each with its record.
QList<std::pair<QUrl, std::shared_ptr<VLGitRepository>>>
repositoryFoldersOnDisk(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    QList<std::pair<QUrl, std::shared_ptr<VLGitRepository>>> folders;
    // Groups are expanded so that the repositories inside them count as well. Rows without a
    // repository, records whose URL is not a local file and folders no longer on disk are left
    // out, so an empty result means there are no files to ask about.
    for (const auto& bookmark : VLBookmarkHelpers::expandBookmarkCollection(bookmarks)) {
        const auto repository = bookmark->repository();
        if (bookmark->isBookmark() && repository && repository->fileURL().isLocalFile() &&
            QFileInfo::exists(repository->fileURL().toLocalFile()))
            folders.append({repository->fileURL(), repository});
    }
    // Outer folders first, so that a repository nested in one goes to the trash with it.
    std::sort(folders.begin(), folders.end(),
              [](const auto& a, const auto& b) { return a.first.toLocalFile() < b.first.toLocalFile(); });
    return folders;
}

// Without an open store there is no tree to change; commands that need no bookmark check it.
bool hasStore()
{
    return ManagedObjectContext::mainContext() != nullptr;
}

// The folder the add and create panels open in: the one shown when a panel was last confirmed,
// else the home folder (never the working folder the program happened to start in), as when that
// folder has been removed since.
QString& lastPanelDirectory()
{
    static QString directory;
    return directory;
}

// The remembered folder is tested on each call, because it may have been removed or renamed
// between two panels.
QString panelDirectory()
{
    const QString& last = lastPanelDirectory();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

bool isInsideFolder(const QString& path, const QStringList& folders)
{
    // The separator is added before the prefix test so that only whole path components match: with
    // /w/app in the list, /w/app/lib is inside, but /w/apple is not. Paths must come without a
    // trailing slash, or the test would look for a double one.
    return std::any_of(folders.begin(), folders.end(), [&path](const QString& folder) {
        return path == folder || path.startsWith(folder + QLatin1Char('/'));
    });
}

} // namespace

// Static, so one call serves every controller, and a later call replaces the opener for all of
// them.
void VLBookmarksController::setRepositoryOpener(RepositoryOpener opener)
{
    repositoryOpener() = std::move(opener);
}

// Each controller gets an undo manager of its own, so its steps don't mix with those of another
// controller. relocateBookmark registers its return steps there.
VLBookmarksController::VLBookmarksController(QObject* parent)
    : QObject(parent)
    , m_undoController(std::make_unique<VLUndoController>(std::make_shared<UndoManager>()))
{
}

// Defined here rather than in the header because destroying the unique_ptr needs the complete
// VLUndoController, which the header only declares.
VLBookmarksController::~VLBookmarksController() = default;

// Opens in two stages: the folder is looked up through the repository manager, and only when that
// yields an ID is the opener called with the bookmark's own record. A group, which has no
// repository, is ignored.
void VLBookmarksController::openBookmark(const std::shared_ptr<VLBookmark>& bookmark, bool inNewWindow)
{
    VL_PARAMETER_ASSERT(bookmark, "bookmark");
    const auto repository = bookmark ? bookmark->repository() : nullptr;
    // The opener is tested before the lookup too, so no lookup is started when nothing could open
    // the result.
    if (!repository || !repositoryOpener())
        return;
    // Git is asked for the folder first: another user's repository, listed before, would otherwise
    // open past git's ownership check, which the record's Git directory skips.
    QPointer<VLBookmarksController> self = this;
    VLGitRepositoryManager().fetchOrCreateRepositoryOfEachFileURL(
        {repository->fileURL()},
        [self, repository, inNewWindow](const QList<ObjectID>& repositoryIDs,
                                        const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error) {
            if (!self)
                return;
            if (error) {
                self->presentError(error);
                return;
            }
            // Two kinds of failure are kept apart: error concerns the whole request, while a null
            // ID means this one folder was refused, with the reason at the same index in
            // lookupErrors. One folder was passed, so index 0 is the one to read, and value(0)
            // stays in range even if a list is empty.
            if (repositoryIDs.value(0).isNull()) {
                // Created on first need and then reused; addBookmarksWithFileURLs shares the same
                // instance.
                if (!self->m_folderErrorController)
                    self->m_folderErrorController =
                        VLGitErrorController::actionControllerWithRepository(nullptr);
                self->m_folderErrorController->presentUnopenedFolder(repository->fileURL().toLocalFile(),
                                                                     lookupErrors.value(0), self->m_window);
                return;
            }
            // Tested again because the callback may come later, and the opener may have been
            // replaced by an empty one since.
            if (repositoryOpener())
                repositoryOpener()(repository, inNewWindow);
        });
}

// Only the exact action string "openInTerminal:" leads to the terminal; any other value, an empty
// one included, shows the folder in the file manager. Only the terminal branch reports an error.
void VLBookmarksController::openBookmarkFolder(const std::shared_ptr<VLBookmark>& bookmark,
                                               const QString& action)
{
    const auto repository = bookmark ? bookmark->repository() : nullptr;
    if (!repository)
        return;
    if (action != QLatin1String("openInTerminal:"))
        VLOpenFileController::sharedController().openFilesInFinder({repository->fileURL()});
    else if (const ErrorPtr error =
                 VLOpenFileController::sharedController().openFileInTerminal(repository->fileURL()))
        VLErrorController::sharedController().presentError(error, m_window);
}

// Returns as soon as the panel is open; the adding happens in the accepted handler. The new
// bookmarks go in at index 0, ahead of the parent's existing children.
void VLBookmarksController::addBookmarkToParentBookmark(const std::shared_ptr<VLBookmark>& parentBookmark)
{
    auto* panel = new KDFileDialog(m_window, tr("Add Repository"));
    panel->setObjectName(QStringLiteral("VLBookmarksAddGitRepositoryPanel"));
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, tr("Add Repository"));
    panel->setDirectory(panelDirectory());
    QPointer<VLBookmarksController> self = this;
    // Qt's own dialog never sends urlsSelected; the chosen folders are read once it is accepted.
    connect(panel, &QFileDialog::accepted, this, [self, panel, parentBookmark] {
        // This is the folder the panel was showing, not the one chosen in it, so the next panel
        // opens among the neighbours of the last choice. The locate panel does not update it.
        lastPanelDirectory() = panel->directory().absolutePath();
        const auto urls = panel->selectedUrls();
        if (self && !urls.isEmpty())
            self->addBookmarksWithFileURLs(urls, parentBookmark, 0);
    });
    // finished comes for a confirmed and a cancelled panel alike, so one connection covers both.
    // deleteLater keeps the panel alive until control is back in the event loop, so the accepted
    // handler can still read the selection; a plain delete could pull it away.
    connect(panel, &QFileDialog::finished, panel, &QObject::deleteLater);
    panel->open();
}

// Validates the folders, adds the valid ones in one action and, once that has succeeded, reports
// the refused folders and reveals rows. The offer to create a repository is made without waiting
// for the action.
void VLBookmarksController::addBookmarksWithFileURLs(const QList<QUrl>& fileURLs,
                                                     const std::shared_ptr<VLBookmark>& parentBookmark,
                                                     qsizetype childIndex, RevealedBookmarks revealed)
{
    if (!hasStore())
        return;
    const auto valid = VLGitRepository::validateFileURLs(fileURLs, {}, nullptr);
    const auto action = std::make_shared<VLCreateBookmarksAction>(valid, parentBookmark, childIndex);
    // The callback holds the action weakly, so it does not itself keep the action alive. Should
    // the action be gone when the callback runs, there are no results to read and nothing is
    // revealed.
    performAction(action, [self = QPointer<VLBookmarksController>(this), revealed,
                           weakAction = std::weak_ptr<VLCreateBookmarksAction>(action)] {
        const auto finished = weakAction.lock();
        if (!self || !finished)
            return;
        // A folder can pass the first validation and still be refused during the action, so each
        // refusal is shown here with its own lookup error.
        for (const auto& [folder, lookupError] : finished->refusedFileURLs()) {
            if (!self->m_folderErrorController)
                self->m_folderErrorController = VLGitErrorController::actionControllerWithRepository(nullptr);
            self->m_folderErrorController->presentUnopenedFolder(folder.toLocalFile(), lookupError,
                                                                 self->m_window);
        }
        // The lookup must wait until the action is done, as the new bookmarks don't exist before.
        // Take folder A, already listed, and folder B, new: both are found, Listed then drops B
        // because it is among the created bookmarks and reveals A alone, while All reveals A and
        // B.
        auto shown = bookmarksOfFolders(finished->validatedFileURLs());
        // A repository is listed once, so adding it again made no row.
        if (revealed == RevealedBookmarks::Listed)
            shown.removeIf([created = finished->createdBookmarks()](const auto& bookmark) {
                return std::any_of(created.cbegin(), created.cend(), [&bookmark](const auto& made) {
                    return made->objectID() == bookmark->objectID();
                });
            });
        // With Listed and only new repositories the list ends up empty; no signal is sent then, so
        // the manager isn't asked to reveal an empty list.
        if (!shown.isEmpty())
            Q_EMIT self->shouldRevealBookmarks(shown);
    });
    // The offer names one folder, so it is made only when exactly one was given. Two chosen
    // folders with no repository in either bring up no offer.
    if (fileURLs.size() == 1 && valid.isEmpty())
        showNoRepositoriesFoundForURL(fileURLs.first());
}

void VLBookmarksController::addBookmarkForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    if (repository && hasStore())
        performAction(std::make_shared<VLCreateBookmarkAction>(repository));
}

void VLBookmarksController::locateBookmark(const std::shared_ptr<VLBookmark>& bookmark)
{
    const auto repository = bookmark ? bookmark->repository() : nullptr;
    if (!repository || !hasStore())
        return;
    const QString name = VLBookmarksSidebarItem(bookmark).title();
    auto* panel = new KDFileDialog(m_window, tr("Locate “%1”").arg(name));
    panel->setObjectName(QStringLiteral("VLBookmarksLocateRepositoryPanel"));
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, tr("Locate"));
    // The folder it was in is gone; the one above it is where a moved folder is most often found.
    QString start = QFileInfo(repository->fileURL().toLocalFile()).path();
    while (!start.isEmpty() && !QFileInfo(start).isDir() && start != QFileInfo(start).path())
        start = QFileInfo(start).path();
    panel->setDirectory(QFileInfo(start).isDir() ? start : panelDirectory());
    QPointer<VLBookmarksController> self = this;
    connect(panel, &QFileDialog::accepted, this, [self, panel, bookmark] {
        const auto urls = panel->selectedUrls();
        if (self && !urls.isEmpty())
            self->relocateBookmark(bookmark,
                                   std::make_shared<VLLocateRepositoryAction>(bookmark, urls.first()));
    });
    connect(panel, &QFileDialog::finished, panel, &QObject::deleteLater);
    panel->open();
}

// Used for the first locate as well as for its undo and redo. Each run records the folders the
// repository has before the move, and the step registered from them calls this method again with
// those folders, so every undo produces its redo.
void VLBookmarksController::relocateBookmark(const std::shared_ptr<VLBookmark>& bookmark,
                                             const std::shared_ptr<VLLocateRepositoryAction>& action)
{
    const auto repository = bookmark->repository();
    if (!repository)
        return;
    QPointer<VLBookmarksController> self = this;
    // The two URLs and the title are copied when this lambda is created, before the action changes
    // the record. Moving from /old to /new thus stores /old; undoing it runs the method with the
    // record at /new and stores /new for the redo. Reading them after the action would give the
    // new place and a step that moves nothing. The lambda uses self without testing it, so call it
    // only while the controller is known to exist.
    const auto registerReturn = [self, bookmark, workingTree = repository->workingTreeDirectoryURL(),
                                 gitDirectory = repository->gitDirectoryURL(),
                                 name = VLBookmarksSidebarItem(bookmark).title()] {
        auto step = self->m_undoController->registerUndoWithTarget(
            bookmark, [self, bookmark, workingTree, gitDirectory](VLBookmark&) {
                if (self)
                    self->relocateBookmark(bookmark, std::make_shared<VLLocateRepositoryAction>(
                                                         bookmark, workingTree, gitDirectory));
            });
        self->m_undoController->setUndoActionName(tr("Locate “%1”").arg(name));
        return step;
    };
    // An undo's opposite step belongs to the undo running now; a locate's is registered once done.
    const UndoManager* undoManager = m_undoController->undoManager();
    // Stays null for a plain locate. The completion relies on that to tell whether the return step
    // still has to be registered.
    std::shared_ptr<VLUndoAction> opposite;
    if (undoManager && (undoManager->isUndoing() || undoManager->isRedoing()))
        opposite = registerReturn();
    // An undo manager files a step as redo only if it is registered while the undo runs, and this
    // completion may come after that. So the opposite step is registered ahead of the result and
    // invalidated if the move fails.
    VLActionManager::sharedManager().performAction(
        action, [self, repository, opposite, registerReturn](const ErrorPtr& error) {
            if (!self)
                return;
            if (error) {
                // The record stayed where it was: there is nothing to take back.
                self->m_undoController->invalidateUndoAction(opposite);
                self->presentError(error);
                return;
            }
            if (!opposite)
                registerReturn();
            // The record now names other folders: what is read from it, and the rows dimmed
            // for the old ones, follow.
            VLGitRepositoryManager().reloadRepository(repository, [self](const ErrorPtr&) {
                // Validation waits for the reload, so the rows are judged by the record's new
                // folders. It runs whatever the reload reports.
                if (self)
                    self->validateBookmarks();
            });
        });
}

void VLBookmarksController::createRepository()
{
    auto* panel = new KDFileDialog(m_window, tr("Create Repository"));
    panel->setObjectName(QStringLiteral("VLBookmarksCreateGitRepositoryPanel"));
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setLabelText(QFileDialog::Accept, tr("Create Repository"));
    panel->setDirectory(panelDirectory());
    QPointer<VLBookmarksController> self = this;
    // The panel stays open on a folder that belongs to a repository, naming that repository.
    connect(panel, &QFileDialog::accepted, this, [self, panel] {
        lastPanelDirectory() = panel->directory().absolutePath();
        const auto urls = panel->selectedUrls();
        if (!self || urls.isEmpty())
            return;
        // Accepting a Qt dialog hides it, so a refusal opens it again with the user's choice still
        // at hand. Otherwise it is deleted, which is why only rejected, not finished, is connected
        // to deleteLater here: finished would destroy the panel before the answer arrives.
        self->createRepositoryAtURL(urls.first(),
                                    [guardedPanel = QPointer<QFileDialog>(panel)](bool isRefused) {
                                        if (!guardedPanel)
                                            return;
                                        if (isRefused)
                                            guardedPanel->open();
                                        else
                                            guardedPanel->deleteLater();
                                    });
    });
    connect(panel, &QFileDialog::rejected, panel, &QObject::deleteLater);
    panel->open();
}

// While a search sheet exists, another call returns that sheet instead of starting a second
// search.
VLDialogueWindowController* VLBookmarksController::searchLocalHardDrive()
{
    if (m_searchDialogue)
        return m_searchDialogue.get();
    auto sheet = std::make_unique<VLBookmarksSeachLocalHardDriveViewController>();
    // The dialogue takes ownership of the view controller below, so this plain pointer is valid
    // only as long as m_searchDialogue is kept.
    auto* viewController = sheet.get();
    m_searchDialogue = VLDialogueWindowController::dialogueWithViewController(std::move(sheet));
    QPointer<VLBookmarksController> self = this;
    m_searchDialogue->beginSheetModalForWindow(m_window, [self, viewController](int response) {
        if (!self)
            return;
        // The selection is read before the dialogue is handed over for release, since the view
        // controller goes with it. Any response other than Submitted yields an empty list and adds
        // nothing.
        const QList<QUrl> urls = response == VLDialogueWindowController::Submitted
                                     ? viewController->selectedRepositoryURLs()
                                     : QList<QUrl>();
        // The sheet's controller is still running this handler; it goes on the next turn.
        MainQueue::async([finished = std::move(self->m_searchDialogue)] {});
        if (!urls.isEmpty())
            self->addBookmarksWithFileURLs(urls);
    });
    return m_searchDialogue.get();
}

// Checks on a pool thread, then returns to the main queue to show the refusal or start the action.
// didDecide hears only whether the folder was refused: false means creation was started, not that
// it succeeded, and a later failure is shown by performAction.
void VLBookmarksController::createRepositoryAtURL(const QUrl& fileURL, std::function<void(bool)> didDecide)
{
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    if (!hasStore())
        return;
    QPointer<VLBookmarksController> self = this;
    // Git tells whether the folder already belongs to a repository, away from the main thread.
    QThreadPool::globalInstance()->start([self, fileURL, didDecide = std::move(didDecide)] {
        const ErrorPtr refusal = VLCreateRepositoryAction::refusalForFileURL(fileURL);
        // The pool thread only passes self along. It is tested and used here on the main queue,
        // where the controller lives and where interface work has to happen.
        MainQueue::async([self, fileURL, refusal, didDecide] {
            if (!self)
                return;
            if (refusal)
                self->presentError(refusal);
            else
                self->performAction(std::make_shared<VLCreateRepositoryAction>(fileURL));
            if (didDecide)
                didDecide(refusal != nullptr);
        });
    });
}

void VLBookmarksController::showNoRepositoriesFoundForURL(const QUrl& fileURL)
{
    if (fileURL.isEmpty())
        return;
    const QString title = tr("No Git Repository Found");
    auto* dialogue = new QMessageBox(QMessageBox::Question, title, title, QMessageBox::NoButton, m_window);
    dialogue->setInformativeText(tr("The specified directory does not contain a Git repository. Do you want "
                                    "to create a new local repository in this folder?"));
    dialogue->setObjectName(QStringLiteral("VLBookmarksNoGitRepositoryFoundViewController"));
    auto* create = dialogue->addButton(tr("Create Repository"), QMessageBox::AcceptRole);
    dialogue->addButton(tr("Cancel"), QMessageBox::RejectRole);
    dialogue->setDefaultButton(create);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VLBookmarksController> self = this;
    // The clicked button is compared by pointer, so the result doesn't depend on the translated
    // label. Cancel matches nothing and simply closes the dialogue.
    connect(dialogue, &QMessageBox::buttonClicked, this, [self, create, fileURL](QAbstractButton* button) {
        if (self && button == create)
            self->createRepositoryAtURL(fileURL);
    });
    if (m_window)
        KDBeginSheet(dialogue, m_window, nullptr);
    else
        dialogue->open();
}

// Calls the manager directly because the handler must hear of a failure as well, which
// performAction's didFinish does not. The handler receives either the new group and no error, or
// null and the error, and it is called even if the controller has gone.
void VLBookmarksController::createNewBookmarkFolderInParentBookmark(
    const std::shared_ptr<VLBookmark>& parentBookmark, qsizetype index, FolderCompletionHandler handler)
{
    VL_PARAMETER_ASSERT(parentBookmark, "parentBookmark");
    const auto action =
        std::make_shared<VLCreateBookmarkFolderAction>(tr("New Group"), parentBookmark, index);
    // Here the action is captured strongly, as its bookmark is read once it has finished.
    VLActionManager::sharedManager().performAction(
        action, [self = QPointer<VLBookmarksController>(this), action, handler](const ErrorPtr& error) {
            if (self && error)
                self->presentError(error);
            if (handler)
                handler(error ? nullptr : action->bookmark(), error);
        });
}

// Asks only when at least one repository folder is on disk. Empty groups and repositories whose
// folders have vanished are deleted from the list straight away, with no files to decide about.
void VLBookmarksController::deleteBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks)
{
    const auto folders = repositoryFoldersOnDisk(bookmarks);
    if (folders.isEmpty()) {
        deleteBookmarks(bookmarks, false);
        return;
    }
    // Folders are counted, not selected rows: one selected group holding three repositories on
    // disk gives the plural text with the number 3.
    const bool one = folders.size() == 1;
    const QString message = one ? tr("Delete Repository") : tr("Delete Repositories");
    auto* alert = new QMessageBox(QMessageBox::Warning, message, message, QMessageBox::NoButton, m_window);
    alert->setObjectName(QStringLiteral("VLDeleteBookmarksAlert"));
    // What the user selected is named: a group holding the one repository is named as the group.
    // Whatever the answer about the files, the row goes, and with it what only the list holds:
    // the name given there and the place.
    alert->setInformativeText(
        one ? tr("You are about to delete the repository “%1”. Its name and place in the list are removed "
                 "either way. Do you want to move the associated files (including current working "
                 "directory contents) to the Trash or keep them on disk?")
                  .arg(VLBookmarksSidebarItem(bookmarks.first()).title())
            : tr("You are about to delete %1 repositories. Their names and places in the list are "
                 "removed either way. Do you want to move the associated files (including current working "
                 "directory contents) to the Trash or keep them on disk?")
                  .arg(folders.size()));
    auto* keep = alert->addButton(tr("Keep Files"), QMessageBox::AcceptRole);
    auto* trash = alert->addButton(tr("Move to Trash"), QMessageBox::DestructiveRole);
    auto* cancel = alert->addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Return keeps the files and Escape cancels, so neither key moves anything to the trash.
    alert->setDefaultButton(keep);
    alert->setEscapeButton(cancel);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VLBookmarksController> self = this;
    // Cancel matches neither branch, so both the rows and the files stay.
    connect(alert, &QMessageBox::buttonClicked, this,
            [self, keep, trash, bookmarks](QAbstractButton* button) {
                if (!self)
                    return;
                if (button == keep)
                    self->deleteBookmarks(bookmarks, false);
                else if (button == trash)
                    self->deleteBookmarks(bookmarks, true);
            });
    if (m_window)
        KDBeginSheet(alert, m_window, nullptr);
    else
        alert->open();
}

// Carries out the answer without asking again. If the folders are to be kept, removedRepositories
// stays empty and the action receives the bookmarks alone.
void VLBookmarksController::deleteBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks,
                                            bool moveRepositoriesToTrash)
{
    QList<std::shared_ptr<VLGitRepository>> removedRepositories;
    if (moveRepositoriesToTrash) {
        QStringList trashed;
        QStringList failed;
        // The folders are looked up afresh, because some may have disappeared while the alert was
        // showing.
        for (const auto& [url, repository] : repositoryFoldersOnDisk(bookmarks)) {
            // cleanPath drops a trailing slash and redundant parts, giving the form that
            // isInsideFolder compares.
            const auto path = QDir::cleanPath(url.toLocalFile());
            // The order of the two tests matters. Once /w/app is in the trash, /w/app/lib has gone
            // with it, and a move of its own would fail and be reported as an error; being inside
            // a trashed folder counts as success. This depends on the outer folder coming first in
            // the list.
            if (isInsideFolder(path, trashed) || QFile::moveToTrash(path))
                trashed.append(path);
            else
                failed.append(path);
            if (isInsideFolder(path, trashed))
                removedRepositories.append(repository);
        }
        // The records of folders still on disk stay, so that the user can try again.
        if (!failed.isEmpty()) {
            VLLog::write(
                VLLog::Category::Default,
                QStringLiteral("Couldn't recycle all files: %1").arg(failed.join(QStringLiteral(", "))));
            presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{ErrorDescriptionKey, tr("Couldn't move all repositories to the Trash.")},
                 {ErrorFailureReasonKey,
                  tr("These folders are still in place: %1").arg(failed.join(QStringLiteral(", ")))}}));
            QList<std::shared_ptr<VLBookmark>> kept;
            for (const auto& bookmark : bookmarks) {
                const auto repository = bookmark->repository();
                if (!repository || removedRepositories.contains(repository))
                    kept.append(bookmark);
            }
            performAction(std::make_shared<VLDeleteBookmarksAction>(kept, removedRepositories));
            return;
        }
    }
    // Reached when the files are kept or when every folder went to the trash, so all the selected
    // bookmarks are handed over.
    performAction(std::make_shared<VLDeleteBookmarksAction>(bookmarks, removedRepositories));
}

void VLBookmarksController::renameBookmark(const std::shared_ptr<VLBookmark>& bookmark, const QString& title)
{
    VL_PARAMETER_ASSERT(bookmark, "bookmark");
    performAction(std::make_shared<VLRenameBookmarkAction>(bookmark, title));
}

// parentBookmark is required here, unlike when adding folders, where null stands for the root.
void VLBookmarksController::moveBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks,
                                          const std::shared_ptr<VLBookmark>& parentBookmark,
                                          qsizetype childIndex)
{
    VL_PARAMETER_ASSERT(parentBookmark, "parentBookmark");
    performAction(
        std::make_shared<VLMoveBookmarksToParentBookmarkAction>(bookmarks, parentBookmark, childIndex));
}

void VLBookmarksController::sortChildBookmarksByNameOfParentBookmark(
    const std::shared_ptr<VLBookmark>& parentBookmark)
{
    VL_PARAMETER_ASSERT(parentBookmark, "parentBookmark");
    performAction(std::make_shared<VLSortChildBookmarksAction>(parentBookmark));
}

// The signal is sent only after the check has succeeded; a failed one is reported as an error
// instead. Capturing plain this is enough, since performAction calls didFinish only while the
// controller exists.
void VLBookmarksController::validateBookmarks()
{
    if (hasStore())
        performAction(std::make_shared<VLValidateBookmarkRepositoriesAction>(),
                      [this] { Q_EMIT repositoriesDidValidate(); });
}

// Ends in one of three ways: an error is presented, didFinish runs after a success, or nothing
// happens because the controller has gone. A didFinish may therefore use the controller, but must
// not be relied on for cleanup that a failure needs too.
void VLBookmarksController::performAction(const std::shared_ptr<VLAction>& action,
                                          std::function<void()> didFinish)
{
    VLActionManager::sharedManager().performAction(
        action, [self = QPointer<VLBookmarksController>(this), didFinish](const ErrorPtr& error) {
            if (self && error)
                self->presentError(error);
            else if (self && didFinish)
                didFinish();
        });
}

// A failed command is shown, never only logged; a cancellation is never shown.
void VLBookmarksController::presentError(const ErrorPtr& error)
{
    // error is dereferenced at once, so callers must pass a non-null one.
    VLLog::write(VLLog::Category::Default, error->debugDescription());
    auto& errors = VLErrorController::sharedController();
    // m_window becomes null when its widget is destroyed, and without a window the error goes to
    // the log alone. The widget may be a child view, so window() is used to attach the alert to
    // its top-level window.
    if (m_window && errors.shouldPresentError(error))
        errors.presentError(error, m_window->window());
}
