/*
 * Runs the application from launch to termination and routes requests to open something to a
 * window. launch() builds the initializer chain, installs the openers and presenters that other
 * areas call back, then queues the restoring of windows; the first paint lets the deferred
 * initialisation begin. A single folder goes through openFileURLs() to a batcher, which calls back
 * openFetchedRepositories() with record IDs, and from there it is listed as a bookmark and shown.
 * m_canOpenWindows gates these paths: launch() sets it once the initializers have run and
 * terminate() clears it before taking anything down, so a late callback finds it false and
 * returns. terminate() must release windows, queued work and actions before the store they use.
 */
#include "VLApplicationController.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "KDSheet.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLAboutWindowController.h"
#include "VLActionManager.h"
#include "VLActiveRepository.h"
#include "VLActiveRepositoryController.h"
#include "VLAppleEventController.h"
#include "VLApplicationInitializer.h"
#include "VLApplicationReportCreator.h"
#include "VLAreaInitializers.h"
#include "VLBookmarksController.h"
#include "VLBookmarksInitializer.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksViewController.h"
#include "VLCloneRepoAppleEventURLHandler.h"
#include "VLCoreDataInitializer.h"
#include "VLCoreDataStore.h"
#include "VLCreateBookmarkAction.h"
#include "VLCreateBookmarksAction.h"
#include "VLGettingStartedTourViewController.h"
#include "VLGettingStartedWindowController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitCloneController.h"
#include "VLGitErrorController.h"
#include "VLGitExportTreeEntriesOperation.h"
#include "VLGitGlobalConfigController.h"
#include "VLGitQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLGitRepositoryManager.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitRepositoryReportController.h"
#include "VLLaunchArgument.h"
#include "VLLog.h"
#include "VLMainContentViewController.h"
#include "VLMainMenuController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLProductWebsiteController.h"
#include "VLSecretRedactor.h"
#include "VLServiceRepositoryCloningController.h"
#include "VLServicesInitializer.h"
#include "VLTheme.h"
#include "VLThemeActionController.h"
#include "VLUserDefaultsInitializer.h"
#include "VLWindowRestorationController.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>

// The controller is made at the first call and destroyed after main() returns. That is too late to
// close the store or destroy widgets, so terminate() has to release what the members hold while
// the application object still exists.
VLApplicationController& VLApplicationController::sharedController()
{
    // The callbacks installed by this class capture a plain `this`; they rely on this object
    // staying at one address until the process ends.
    static VLApplicationController controller;
    return controller;
}

// The batcher answers through this callback with lists that match by position: folder 2 belongs to
// ID 2 and to lookup error 2.
VLApplicationController::VLApplicationController()
    : m_folderOpeningBatcher([this](const QList<QUrl>& folders, const QList<ObjectID>& repositoryIDs,
                                    const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error) {
        openFetchedRepositories(folders, repositoryIDs, lookupErrors, error);
    })
{
}

// The order matters: ask about the restore, build the initializers, initialise, install the
// callbacks, and only then allow windows. Windows and alerts are queued rather than opened here,
// so launch() returns before they appear. With hasLaunchItems set, the caller is expected to pass
// the items on, which sees to a window itself.
void VLApplicationController::launch(bool forceRestoreBackup, bool hasLaunchItems)
{
    VL_ASSERT_MAIN_THREAD();
    // A refusal turns this into an ordinary launch. The question runs its own event loop, so
    // firstWindowDidPaint() can arrive here while m_initializer is still null; it then just
    // records the paint, and the check further down catches up.
    if (forceRestoreBackup && !confirmsForcedStoreRestore())
        forceRestoreBackup = false;
    m_coreDataInitializer = std::make_shared<VLCoreDataInitializer>();
    m_coreDataInitializer->setForceRestoreBackup(forceRestoreBackup);
    // The lambda holds its own reference to the core data initializer and asks for the store when
    // it is called, not now, since no store has been opened at this point. Without a store the
    // answer is false.
    m_bookmarksInitializer = std::make_shared<VLBookmarksInitializer>([core = m_coreDataInitializer] {
        const auto store = core->coreDataStore();
        return store && store->failOver();
    });
    m_servicesInitializer = VLApplicationInitializer::standardServicesInitializer(m_coreDataInitializer);
    m_initializer = VLApplicationInitializer::standardInitializer(
        m_coreDataInitializer, m_bookmarksInitializer, m_servicesInitializer);
    // The store is looked up only after this call; the later check for a missing or closed store
    // depends on that order.
    m_initializer->initialize();
    VLAreaInitializers::install();
    installPresenters();
    m_hasCompletedGettingStarted = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsGettingStartedPassed));
    // Until here the openers return without doing anything, because the store, the presenters and
    // the getting started flag they use were not ready.
    m_canOpenWindows = true;
    // A dialogue of the launch (the store's restore asked) may have been the first to paint.
    if (m_firstWindowDidPaint)
        initializeLater();

    const auto store = m_coreDataInitializer->coreDataStore();
    // Two causes count as recreated: the user agreed to it, or the store failed over by itself.
    // Which of the two it was is kept apart below, because the alert words them differently.
    const bool storeWasRecreated = forceRestoreBackup || (store && store->failOver());
    QObject::connect(&VLMainWindowControllerManager::sharedManager(),
                     &VLMainWindowControllerManager::windowStateDidChange,
                     &VLMainWindowControllerManager::sharedManager(), [this] { saveWindowStateSoon(); });
    // The global identity may have changed while Velto was not looking.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp,
                     [](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             VLGitGlobalConfigController::sharedController().reload();
                     });
    // Restoring comes before the initial window, which is skipped once a main window is visible.
    // The alert comes last, so that it can take one of these windows as its parent.
    MainQueue::async([this, storeWasRecreated, forceRestoreBackup, hasLaunchItems] {
        VLGitGlobalConfigController::sharedController().reload();
        restoreWindows();
        // The items open their own window, or this one when none of them opens.
        if (!hasLaunchItems)
            openInitialWindowIfNeeded();
        if (storeWasRecreated) {
            // The optional carries two facts: having a value means an alert is still due, and the
            // value picks its wording. False is therefore not the same as empty: it stands for a
            // store recreated without being asked for.
            m_storeRecreatedAlertIsForced = forceRestoreBackup;
            tellUserThatTheStoreWasRecreatedWhenRestored();
        }
    });
    // The error is read now and carried in the lambda, so the message does not depend on
    // m_initializer, which terminate() may have reset by the time the lambda runs.
    if (!store || !store->isOpen())
        MainQueue::async(
            [this, error = m_initializer->error()] { tellUserThatTheStoreCannotBeOpened(error); });
}

// What only the application answers, for the areas below it: the windows that present actions'
// sheets and errors, the openers of repositories, the diagnose report's application section, the
// web pages of getting started's tour and the application's own menus.
void VLApplicationController::installPresenters()
{
    VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
        [this](const std::shared_ptr<VLGitRepository>& repository) -> QWidget* {
            return windowForRepository(repository);
        }));
    VLGitErrorController::setRepositoryOpener(
        [this](const std::shared_ptr<VLGitRepository>& repository) { openRepository(repository); });
    // The window comes from the caller here, whereas the error controller's opener above offers
    // the current main window.
    VLMainWindowControllerManager::setRepositoryOpener(
        [this](const std::shared_ptr<VLGitRepository>& repository, QWidget* window) {
            openRepositoryInWindow(repository, window);
        });
    // The flag is turned round: inNewWindow true becomes reuseCurrentWindow false, so that no
    // existing window is offered.
    VLBookmarksController::setRepositoryOpener(
        [this](const std::shared_ptr<VLGitRepository>& repository, bool inNewWindow) {
            openRepository(repository, !inNewWindow);
        });
    VLServiceRepositoryCloningController::setFolderOpener(
        [this](const QUrl& folder) { openFileURLs({folder}); });
    VLGitRepositoryReportController::setApplicationReportCreator(
        [] { return VLApplicationReportCreator().createReport(); });
    VLGettingStartedTourViewController::setResourceURLs(VLProductWebsiteController::quickStartWebsiteURL(),
                                                        VLProductWebsiteController::helpWebsiteURL());
    VLMainMenuController::installInMainWindows();
}

// The deferred initialisation needs both a painted window and a launch that got far enough, in
// either order. If the paint comes first, launch() sees the flag and starts it; if launch() is
// first, this call does.
void VLApplicationController::firstWindowDidPaint()
{
    VL_ASSERT_MAIN_THREAD();
    m_firstWindowDidPaint = true;
    if (m_initializer && m_canOpenWindows)
        initializeLater();
}

// Runs once for each launch, though both launch() and firstWindowDidPaint() may ask for it;
// terminate() clears the flag again.
void VLApplicationController::initializeLater()
{
    if (m_initializedLater)
        return;
    // Set before the work starts, so that a call arriving during it returns at once, and so that
    // the alert's own check below passes.
    m_initializedLater = true;
    m_initializer->initializeLater();
    // If the alert was already due, it waited for this step. If launch()'s queued block has not
    // run yet, nothing is due here and that block shows the alert instead.
    tellUserThatTheStoreWasRecreatedWhenRestored();
    // The search for repositories on disk feeds Quick Open only; its walk need not share the
    // processor with the first frame.
    VLGitRepositoryFinderInitializer::startSharedFinderIfEnabled();
}

// Takes down in the reverse direction of use: windows, active repositories, queued work, actions,
// initializers, and the default store at the end. Moving the store forward would leave contexts
// and records behind that still refer to it.
void VLApplicationController::terminate()
{
    VL_ASSERT_MAIN_THREAD();
    // Without an initializer there was no launch, or termination has already run, so a second call
    // has no effect.
    if (!m_initializer)
        return;
    // Comes first because the steps below deliver posted events, and a callback among them could
    // otherwise open a new window in the middle of the shut-down.
    m_canOpenWindows = false;
    if (m_gettingStartedWindowController) {
        // The handler is emptied before its window goes. Run from here, it would mark getting
        // started as done for this run and queue a block that may open a bookmarks window.
        m_gettingStartedWindowController->setFinishHandler({});
        m_gettingStartedWindowController.reset();
    }
    // Its window goes while the application that made it is still there.
    m_aboutWindowController.reset();
    // After applicationWillQuit() the state is already on file, and windows may have closed since.
    // Writing again would replace it with whatever windows are left.
    if (!m_quitting)
        VLWindowRestorationController::saveWindowState();
    // Cut before the windows close, so that their closing does not reach the state saving. The
    // null arguments drop all connections from this manager's signals, including those made by
    // other classes.
    QObject::disconnect(&VLMainWindowControllerManager::sharedManager(), nullptr, nullptr, nullptr);
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    // The windows' repositories were made active; their records must not outlive the store.
    auto& activeRepositories = VLActiveRepositoryController::sharedController();
    for (const auto& active : activeRepositories.allActiveRepositories())
        activeRepositories.removeActiveRepositoryForRepository(active->repository());
    UserDefaults::standardUserDefaults().synchronize();
    VLGitRepositoryQueueManager::sharedManager().terminateAllRepositoryQueues();
    // Work still running (a window's reload, statistics) and its results queued for the main
    // thread hold contexts of the store; a result may start a further step, so a few rounds.
    for (int round = 0; round < 3; ++round) {
        // One round cancels, waits and then delivers results. If a reload's result delivered in
        // round one queues a further operation, round two cancels and waits for that one.
        for (OperationQueue* queue :
             {&VLGitQueue::sharedQueue().queue(), &VLGitRepositoryQueue::sharedGitRepositoryQueue()}) {
            queue->cancelAllOperations();
            queue->waitUntilAllOperationsAreFinished();
        }
        // Waiting alone is not enough: a finished operation may have posted its result to the main
        // thread, and that event keeps its captured objects alive until it is delivered or
        // dropped.
        QCoreApplication::sendPostedEvents();
    }
    // No export runs any more; an application still reading an opened file keeps it, as an open
    // file outlives its name.
    VLGitExportTreeEntriesOperation::exportFolders().removeOwnFolders();
    // Actions are made with repository objects, as in openRepositoryInWindow(), so they go before
    // the store is taken down, and after the queues have been emptied.
    VLActionManager::sharedManager().removeAllActions();
    m_initializer->uninitialize();
    m_initializer.reset();
    m_initializedLater = false;
    // This does not yet free the core data initializer: the lambda given to the bookmarks
    // initializer holds a reference too, so it lives at least until that one is reset.
    m_coreDataInitializer.reset();
    m_bookmarksInitializer.reset();
    m_servicesInitializer.reset();
    m_storeRecreatedAlertIsForced.reset();
    // The store's last reference goes, so that it is closed before the process ends.
    KDCoreDataStoreManager::sharedManager().setDefaultStore(nullptr);
}

void VLApplicationController::openRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    openRepository(repository, true);
}

void VLApplicationController::showServicesInNewWindow()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows)
        return;
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showServices();
    KDBringToFront(controller->window());
}

void VLApplicationController::showBookmarksInNewWindow()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows)
        return;
    const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
    controller->showBookmarks();
    KDBringToFront(controller->window());
}

// An empty or unknown identifier, a failed fetch or a missing main context ends here silently. The
// fetch error is discarded, so the user sees nothing happen.
void VLApplicationController::showRepositoryWithUUID(const QString& repositoryUUID)
{
    VL_ASSERT_MAIN_THREAD();
    const auto context = ManagedObjectContext::mainContext();
    if (repositoryUUID.isEmpty() || !context)
        return;
    ErrorPtr ignored;
    if (const auto repository = VLGitRepository::fetchRepositoryWithUUID(repositoryUUID, *context, &ignored))
        openRepository(repository, false);
}

void VLApplicationController::openRepositoryInNewWindow(const std::shared_ptr<VLGitRepository>& repository)
{
    openRepository(repository, false);
}

// Reuse means offering the current main window, which may be null when there is none; a null
// window leaves the choice to the window manager.
void VLApplicationController::openRepository(const std::shared_ptr<VLGitRepository>& repository,
                                             bool reuseCurrentWindow)
{
    openRepositoryInWindow(repository, reuseCurrentWindow ? mainWindow() : nullptr);
}

// Lists the repository as a bookmark and then shows it. Code that has already listed its
// repositories calls showRepositoryInWindow() directly, so that the bookmark action does not run
// twice.
void VLApplicationController::openRepositoryInWindow(const std::shared_ptr<VLGitRepository>& repository,
                                                     QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (!repository || !m_canOpenWindows)
        return;
    // Every repository opened is in the repositories manager's list.
    VLActionManager::sharedManager().performAction(std::make_shared<VLCreateBookmarkAction>(repository));
    showRepositoryInWindow(repository, window);
}

// Checks neither for null nor for m_canOpenWindows; both callers do so beforehand. The window is a
// suggestion, and the one brought to the front is the manager's choice.
void VLApplicationController::showRepositoryInWindow(const std::shared_ptr<VLGitRepository>& repository,
                                                     QWidget* window)
{
    auto& manager = VLMainWindowControllerManager::sharedManager();
    const auto controller = manager.createOrReuseWindowControllerForRepository(repository, window);
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Showing repository %1").arg(repository->fileURL().toLocalFile()));
    controller->showRepository(repository);
    KDBringToFront(controller->window());
}

// Gives null when there is no repository or no window shows it, so a presenter asking for a parent
// must expect null.
QMainWindow*
VLApplicationController::windowForRepository(const std::shared_ptr<VLGitRepository>& repository) const
{
    if (!repository)
        return nullptr;
    const auto controller =
        VLMainWindowControllerManager::sharedManager().windowControllerForRepository(repository);
    return controller ? controller->mainWindow() : nullptr;
}

// Does nothing while a main window is visible, which lets several paths call it freely: launch,
// the command line, clone requests and a batch that opened nothing. Otherwise it shows getting
// started until that is done, then an empty main window.
void VLApplicationController::openInitialWindowIfNeeded()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows || !mainWindows().isEmpty())
        return;
    if (!m_hasCompletedGettingStarted) {
        showGettingStarted();
        return;
    }
    KDBringToFront(VLMainWindowControllerManager::sharedManager().createWindowController()->window());
}

// A second call while getting started is open reuses its controller and brings the same window to
// the front.
void VLApplicationController::showGettingStarted()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_gettingStartedWindowController) {
        m_gettingStartedWindowController = std::make_shared<VLGettingStartedWindowController>();
        m_gettingStartedWindowController->setFinishHandler([this](bool completed) {
            // A window closed before the end skips getting started for this run only.
            if (completed) {
                UserDefaults::standardUserDefaults().setValue(
                    QString::fromLatin1(VLUserDefaultsGettingStartedPassed), true);
            }
            // Set in both cases, so that this run moves on to main windows. After an early close
            // the stored setting stays unset, and the next launch shows getting started again.
            m_hasCompletedGettingStarted = true;
            // The release waits for a later turn because the controller owns the handler that is
            // running now; resetting it here could destroy both during their own call.
            MainQueue::async([this] {
                m_gettingStartedWindowController.reset();
                // Looked at again in the later turn: termination may have begun, or a repository
                // may have opened its own window, and then no bookmarks window is wanted.
                if (m_canOpenWindows && mainWindows().isEmpty())
                    showBookmarksInNewWindow();
            });
        });
    }
    VLLog::write(VLLog::Category::Default, QStringLiteral("Showing getting started"));
    m_gettingStartedWindowController->showWindow();
    KDBringToFront(m_gettingStartedWindowController->window());
}

QWidget* VLApplicationController::gettingStartedWindow() const
{
    return m_gettingStartedWindowController ? m_gettingStartedWindowController->window() : nullptr;
}

int VLApplicationController::restoreWindows()
{
    VL_ASSERT_MAIN_THREAD();
    return m_canOpenWindows ? VLWindowRestorationController::restoreWindows() : 0;
}

// Five changes in one turn give one write: the first sets the flag and queues the block, the other
// four return at the flag.
void VLApplicationController::saveWindowStateSoon()
{
    // Many navigation steps in one turn write the file once.
    if (m_windowStateSaveScheduled || !m_canOpenWindows || m_quitting)
        return;
    m_windowStateSaveScheduled = true;
    MainQueue::async([this] {
        // Cleared before saving, so that a change reported during the save queues another one
        // instead of being lost.
        m_windowStateSaveScheduled = false;
        // Quitting or termination may have started since the block was queued; saving then could
        // overwrite the final state with a partly closed set of windows.
        if (m_canOpenWindows && !m_quitting)
            VLWindowRestorationController::saveWindowState();
    });
}

// Call it while the windows are still open. It writes the state once and then sets m_quitting,
// which keeps both saveWindowStateSoon() and terminate() from writing over it as the windows
// close.
void VLApplicationController::applicationWillQuit()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_initializer || m_quitting)
        return;
    VLWindowRestorationController::saveWindowState();
    m_quitting = true;
}

// True means that the request was taken on, not that something opened: a single folder is looked
// up later, and its failure is reported from openFetchedRepositories(). One URL that is not a
// local file refuses the whole list, so two folders and a web address open nothing and give false.
bool VLApplicationController::openFileURLs(const QList<QUrl>& fileURLs)
{
    VL_ASSERT_MAIN_THREAD();
    if (fileURLs.isEmpty() || !m_canOpenWindows || !ManagedObjectContext::mainContext() ||
        !std::all_of(fileURLs.cbegin(), fileURLs.cend(), [](const QUrl& url) { return url.isLocalFile(); }))
        return false;
    // One theme file is imported; among folders it is no repository.
    if (fileURLs.size() == 1 && VLTheme::isThemeFileAt(fileURLs.first()) &&
        QFileInfo(fileURLs.first().toLocalFile()).isFile()) {
        VLThemeActionController::sharedController().importThemeAt(fileURLs.first());
        return true;
    }
    // This path does not use the batcher: the bookmarks controller of the new window takes the
    // folders itself, and no repository is opened.
    if (fileURLs.size() > 1) {
        // Several folders go into the repositories manager's list, which then shows their rows
        // selected, those already listed as well.
        const auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        controller->showBookmarks();
        KDBringToFront(controller->window());
        // The cast gives null if the window's current view is a different one; the folders are
        // then not added, while the window still comes up.
        if (auto* manager = dynamic_cast<VLBookmarksViewController*>(
                controller->mainContentViewController().currentViewController()))
            manager->sidebarViewController().bookmarkController().addBookmarksWithFileURLs(
                fileURLs, nullptr, 0, VLBookmarksController::RevealedBookmarks::All);
        return true;
    }
    // The record is found or made on the shared queue, in a context of the command's own: git
    // resolves the folder to its repository (a bare one, or the working tree around a sub-folder).
    m_folderOpeningBatcher.openFolder(fileURLs.first());
    return true;
}

// The lists match by index, and value() gives a null ID or null error where a list is too short.
// With three folders and a null second ID, the first and third go on to open and the second is
// reported with its own lookup error. The error argument concerns the batch as a whole.
void VLApplicationController::openFetchedRepositories(const QList<QUrl>& folders,
                                                      const QList<ObjectID>& repositoryIDs,
                                                      const QList<ErrorPtr>& lookupErrors,
                                                      const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows)
        return;
    if (error)
        VLLog::write(VLLog::Category::Default, error->debugDescription());
    const auto context = ManagedObjectContext::mainContext();
    QList<std::shared_ptr<VLGitRepository>> repositories;
    QList<qsizetype> unopenedFolders;
    // Without a main context the loop does not run at all, which leads to the branch for an empty
    // result below.
    for (qsizetype index = 0; index < folders.size() && context; ++index) {
        const ObjectID repositoryID = repositoryIDs.value(index);
        ErrorPtr lookupError;
        const auto repository = repositoryID.isNull()
                                    ? nullptr
                                    : VLGitRepository::repositoryWithID(repositoryID, *context, &lookupError);
        if (!repository) {
            // An error for the whole batch has been logged above, so the folders are neither
            // logged one by one nor presented to the user.
            if (!error) {
                VLLog::write(
                    VLLog::Category::Default,
                    lookupError
                        ? lookupError->debugDescription()
                        : QStringLiteral("No Git repository at %1").arg(folders[index].toLocalFile()));
                // Only a null ID counts as a folder that did not open. An ID whose record can no
                // longer be read is a failure of the store, not of git, and is left to the log.
                if (repositoryID.isNull())
                    unopenedFolders.append(index);
            }
            continue;
        }
        // A repository named again later in the batch takes that later place.
        repositories.removeIf([&](const auto& listed) { return listed == repository; });
        repositories.append(repository);
    }
    // Once the window shows what did open, on it: the folders that did not, each with git's reason.
    const auto tellWhyFoldersDidNotOpen = qScopeGuard([this, &folders, &lookupErrors, &unopenedFolders] {
        // This body runs at each return below, the early ones included. By then the window has
        // been chosen, so mainWindow() gives the one to present on. The captured lists are
        // declared before the guard and so outlive it.
        if (unopenedFolders.isEmpty())
            return;
        // Made without a repository, because these folders have none, and kept in a member for
        // later batches.
        if (!m_folderErrorController)
            m_folderErrorController = VLGitErrorController::actionControllerWithRepository(nullptr);
        for (const qsizetype index : std::as_const(unopenedFolders))
            m_folderErrorController->presentUnopenedFolder(folders[index].toLocalFile(),
                                                           lookupErrors.value(index), mainWindow());
    });
    // Even when nothing opened, a window is needed: a launch with items leaves the initial one
    // out, and the messages about failed folders want a parent.
    if (repositories.isEmpty()) {
        openInitialWindowIfNeeded();
        return;
    }
    if (repositories.size() == 1) {
        openRepositoryInWindow(repositories.constFirst(), windowAFolderMayTake());
        return;
    }
    // All go into the repositories manager's list in one step, the last one at the top as if each had
    // come alone; the window shows the last one only, since showing each in turn would only be undone
    // by the next.
    QList<QUrl> bookmarkedFolders;
    // Walks backwards: repositories A, B, C are handed over as C, B, A, which puts C, the one
    // shown, at the head of the list.
    for (auto repository = repositories.crbegin(); repository != repositories.crend(); ++repository)
        bookmarkedFolders.append((*repository)->fileURL());
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLCreateBookmarksAction>(bookmarkedFolders, nullptr, 0),
        [bookmarkedFolders](const ErrorPtr& bookmarkError) {
            // The action reports through this callback, which may run after the function has
            // returned, so it carries its own copy of the folders.
            if (bookmarkError) {
                VLLog::write(VLLog::Category::Default, bookmarkError->debugDescription());
                return;
            }
            for (const QUrl& folder : bookmarkedFolders)
                VLLog::write(VLLog::Category::Default,
                             QStringLiteral("Bookmarked repository %1").arg(folder.toLocalFile()));
        });
    // Goes past openRepositoryInWindow(), since the action above already covers the bookmark of
    // this repository.
    showRepositoryInWindow(repositories.constLast(), windowAFolderMayTake());
}

// Offers the current window only while it shows no repository. If it shows one, the answer is
// null, so an arriving folder does not replace what the user is working on.
QMainWindow* VLApplicationController::windowAFolderMayTake() const
{
    const auto controller = VLMainWindowControllerManager::sharedManager().currentWindowController();
    return controller && !controller->repository() ? controller->mainWindow() : nullptr;
}

// Beeps and stops for a URL the handler does not accept. An accepted one only fills in the clone
// dialogue, for which a window is opened first if none is visible.
void VLApplicationController::openGitRepositoryURL(const QUrl& url)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_canOpenWindows)
        return;
    // Only a network remote goes on; the dialogue opens filled in, and nothing clones without the user.
    if (!VLCloneRepoAppleEventURLHandler::isAcceptableRemoteURL(url)) {
        QApplication::beep();
        return;
    }
    // The user name and password in the URL are left out of the log; the clone dialogue below
    // still receives the full URL.
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Clone request for %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    openInitialWindowIfNeeded();
    // A sheet on the window the launch shows, as File ▸ Clone… opens it there: the first main
    // window, else getting started when that is all there is.
    QWidget* window = gettingStartedWindow();
    const auto controllers = VLMainWindowControllerManager::sharedManager().mainWindowControllers();
    if (!controllers.isEmpty())
        window = controllers.constFirst()->window();
    // The encoded form keeps escapes as they are, so a space in the path is passed on as %20. The
    // window may be null if neither kind of window exists.
    VLGitCloneController::sharedController().cloneRepositoryAtURL(url.toString(QUrl::FullyEncoded), window);
}

// Application URLs are handled one by one as they are met, while folders and theme files are
// gathered and opened in one call. Two folders thus share one bookmarks window instead of opening
// two. A refused argument is logged with its secrets redacted, and the remaining ones still go on.
void VLApplicationController::handleCommandLineArguments(const QStringList& arguments,
                                                         const QString& workingDirectory)
{
    VL_ASSERT_MAIN_THREAD();
    QList<QUrl> fileURLs;
    for (const QString& argument : arguments) {
        const VLLaunchArgument launchArgument =
            VLLaunchArgument::argumentWithText(argument, workingDirectory);
        if (launchArgument.kind() == VLLaunchArgument::Kind::ApplicationURL)
            VLAppleEventController::sharedController().handleURL(launchArgument.url());
        else if (launchArgument.kind() == VLLaunchArgument::Kind::Folder ||
                 launchArgument.kind() == VLLaunchArgument::Kind::ThemeFile)
            fileURLs.append(launchArgument.url());
        else
            VLLog::write(VLLog::Category::Default,
                         VLSecretRedactor::redactedString(launchArgument.refusal()));
    }
    // With nothing to open, or a list that openFileURLs() turned down, the call still ends with a
    // window in front, so that starting the application has a visible result.
    if (!fileURLs.isEmpty() && openFileURLs(fileURLs))
        return;
    openInitialWindowIfNeeded();
    if (QMainWindow* window = mainWindow())
        KDBringToFront(window);
}

// The controller is kept after the first call, so the panel is built once; terminate() releases it
// while the application object is still there.
void VLApplicationController::showAboutPanel()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_aboutWindowController)
        m_aboutWindowController = std::make_shared<VLAboutWindowController>();
    m_aboutWindowController->showWindow();
    m_aboutWindowController->window()->raise();
    m_aboutWindowController->window()->activateWindow();
}

// May be null, before the first main window for instance; callers use the result as a parent or
// check it.
QMainWindow* VLApplicationController::mainWindow() const
{
    const auto controller = VLMainWindowControllerManager::sharedManager().currentWindowController();
    return controller ? controller->mainWindow() : nullptr;
}

QList<QMainWindow*> VLApplicationController::mainWindows() const
{
    QList<QMainWindow*> windows;
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        // Hidden windows are left out, so openInitialWindowIfNeeded() does not mistake one for a
        // window the user can see.
        if (controller->window()->isVisible())
            windows.append(controller->mainWindow());
    }
    return windows;
}

// Blocks until the user has answered, which launch() needs before it can set up the store. Only a
// click on the recreate button gives true.
bool VLApplicationController::confirmsForcedStoreRestore() const
{
    QMessageBox question(
        QMessageBox::Warning,
        QApplication::translate("VLApplicationController", "Recreate Velto's Database?"),
        QApplication::translate("VLApplicationController",
                                "Velto was started to recreate its database. Every repository "
                                "in Velto's list will be removed from it."),
        QMessageBox::NoButton);
    question.setInformativeText(QApplication::translate(
        "VLApplicationController",
        "The list comes back from its last backup, so your groups and repositories return. "
        "The repositories themselves stay as they are."));
    QPushButton* recreate =
        question.addButton(QApplication::translate("VLApplicationController", "Recreate Database"),
                           QMessageBox::DestructiveRole);
    QPushButton* keep = question.addButton(
        QApplication::translate("VLApplicationController", "Keep Database"), QMessageBox::RejectRole);
    // Both Return and Escape lead to keeping the database, so removing the list takes a deliberate
    // choice.
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    question.exec();
    return question.clickedButton() == recreate;
}

// Builds the alert sentence by sentence: the cause, exactly one about the repositories, then up to
// three about accounts. Either initializer may be null, which drops its details. For three entries
// and one account restored after a failed opening, the text names the failure, then “3 entries”,
// then “1 account”.
QString VLApplicationController::storeRecreatedText(bool forced, const VLBookmarksInitializer* bookmarks,
                                                    const VLServicesInitializer* services)
{
    QString text = forced
                       ? QApplication::translate("VLApplicationController",
                                                 "Velto's database was recreated as you asked.")
                       : QApplication::translate("VLApplicationController",
                                                 "Velto's database could not be opened and was recreated.");
    const auto restored = bookmarks ? bookmarks->restoredBookmarkCount() : std::nullopt;
    const auto setAside = bookmarks ? bookmarks->setAsideBackupPath() : QString();
    // A count, even zero, means that a backup was read and takes precedence. The path of a kept
    // backup is mentioned only without a count, and with neither the list is called empty.
    if (restored)
        text +=
            QLatin1Char(' ') +
            (*restored == 1
                 ? QApplication::translate("VLApplicationController",
                                           "Your repositories were restored from their backup (1 entry).")
                 : QApplication::translate("VLApplicationController",
                                           "Your repositories were restored from their backup (%1 entries).")
                       .arg(*restored));
    else if (!setAside.isEmpty())
        text +=
            QLatin1Char(' ') + QApplication::translate("VLApplicationController",
                                                       "The backup of your repositories could not be read; "
                                                       "it was kept as “%1”. Add your repositories again.")
                                   .arg(setAside);
    else
        text += QLatin1Char(' ') + QApplication::translate("VLApplicationController",
                                                           "It is empty: add your repositories again.");
    // An account the backup held and the store no longer has is one the user must add again, with
    // its token: the alert is the only place that says which.
    const auto accounts = services ? services->restoreResult() : std::nullopt;
    // Unlike the repositories, accounts get no sentence when the count is zero.
    if (accounts && accounts->restoredCount > 0)
        text += QLatin1Char(' ') +
                (accounts->restoredCount == 1
                     ? QApplication::translate(
                           "VLApplicationController",
                           "Your service accounts were restored from their backup (1 account).")
                     : QApplication::translate(
                           "VLApplicationController",
                           "Your service accounts were restored from their backup (%1 accounts).")
                           .arg(accounts->restoredCount));
    // Independent of the count above: with two accounts restored and one skipped, both sentences
    // appear.
    if (accounts && !accounts->skipped.isEmpty())
        text +=
            QLatin1Char(' ') + QApplication::translate("VLApplicationController",
                                                       "These could not be restored: %1. Add them again in "
                                                       "Services.")
                                   .arg(accounts->skipped.join(QStringLiteral(", ")));
    if (services && services->restoreError())
        text += QLatin1Char(' ') + QApplication::translate("VLApplicationController",
                                                           "The backup of your service accounts could not be "
                                                           "read: add your accounts again in Services.");
    return text;
}

// Needs both a recreated store and a finished deferred initialisation, since the text quotes what
// was restored. launch() and initializeLater() each call this, and whichever comes second shows
// the alert.
void VLApplicationController::tellUserThatTheStoreWasRecreatedWhenRestored()
{
    if (!m_storeRecreatedAlertIsForced || !m_initializedLater)
        return;
    const bool forced = *m_storeRecreatedAlertIsForced;
    // Emptied before the box is made, so that a further call finds nothing due and the alert
    // appears once.
    m_storeRecreatedAlertIsForced.reset();
    auto* box = new QMessageBox(
        QMessageBox::Information, QApplication::translate("VLApplicationController", "Database Recreated"),
        storeRecreatedText(forced, m_bookmarksInitializer.get(), m_servicesInitializer.get()),
        QMessageBox::Ok, mainWindow());
    // show() returns at once, so the box has to outlive this function; it lives on the heap and
    // deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    box->raise();
}

// Gives a reason only when the error belongs to the store. An error from another step would
// explain the wrong thing, so the box then appears with its main text alone.
void VLApplicationController::tellUserThatTheStoreCannotBeOpened(const ErrorPtr& error)
{
    // The chain keeps the error of the last step that failed: the store's, unless a later one failed too.
    const QString reason = error && error->domain() == QLatin1String(StoreErrorDomain)
                               ? error->localizedFailureReason()
                               : QString();
    auto* box = new QMessageBox(
        QMessageBox::Critical, QApplication::translate("VLApplicationController", "Database Unavailable"),
        QApplication::translate("VLApplicationController",
                                "Velto's database could not be opened, so no repository can be opened."),
        QMessageBox::Ok, mainWindow());
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}
