#pragma once

#include "Error.h"
#include "VLFolderOpeningBatcher.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class VLAboutWindowController;
class VLGettingStartedWindowController;
class ObjectID;
class QMainWindow;
class QWidget;
class VLApplicationInitializer;
class VLBookmarksInitializer;
class VLCoreDataInitializer;
class VLGitErrorController;
class VLGitRepository;
class VLServicesInitializer;

// Runs the application's start-up and shut-down and opens its windows through the main window
// controller manager. Main thread only.
class VLApplicationController {
public:
    static VLApplicationController& sharedController();

    // Runs the initializer chain once, then keeps the run's state. forceRestoreBackup rebuilds the
    // model store once the user has confirmed it; the user is told when the store was recreated.
    // With launch items (folders, URLs) to come, the first window is theirs: no getting started or
    // empty window opens before them.
    void launch(bool forceRestoreBackup = false, bool hasLaunchItems = false);
    // Asks, application-modally, before every record is deleted; true to go on.
    bool confirmsForcedStoreRestore() const;
    // Synchronises user defaults, ends the repository queues and undoes the start-up steps in
    // reverse order. Windows can no longer be opened afterwards.
    void terminate();
    // A quit was asked for, before Qt closes the windows: their state is saved as they show now,
    // and closing them saves nothing more.
    void applicationWillQuit();
    // The first window of the run has painted: the start-up steps it did not wait for run now, or
    // at the end of a launch still under way.
    void firstWindowDidPaint();
    const VLApplicationInitializer* applicationInitializer() const { return m_initializer.get(); }
    bool canOpenWindows() const { return m_canOpenWindows; }

    bool hasCompletedGettingStarted() const { return m_hasCompletedGettingStarted; }
    void setHasCompletedGettingStarted(bool completed) { m_hasCompletedGettingStarted = completed; }

    // The window already showing the repository, else the current main window, else a new one.
    void openRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The window already showing the repository, else a new one.
    // A new main window on the services (the "gitvelto://services" event).
    void showBookmarksInNewWindow();
    // The window showing the repository with that identifier, else a new one; nothing for an
    // identifier no record has.
    void showRepositoryWithUUID(const QString& repositoryUUID);
    void showServicesInNewWindow();
    void openRepositoryInNewWindow(const std::shared_ptr<VLGitRepository>& repository);
    // A new main window when none is open.
    // Getting started while it was neither completed nor closed in this run, else a main window
    // when none is open.
    void openInitialWindowIfNeeded();
    // The getting-started window, in front; the one already open when there is one.
    void showGettingStarted();
    QWidget* gettingStartedWindow() const;
    // The windows of the last run, on their views; answers how many came back.
    int restoreWindows();
    // One Git repository folder, or a folder inside one, is opened in a window once its record is
    // found or made; answers whether the URLs were taken (false for several or a remote one).
    bool openFileURLs(const QList<QUrl>& fileURLs);
    // Asks to clone a remote repository.
    void openGitRepositoryURL(const QUrl& url);
    // The arguments of a launch, this one's or a second instance's: URLs of the application's
    // schemes, and paths, relative ones taken from the working directory.
    void handleCommandLineArguments(const QStringList& arguments, const QString& workingDirectory);

    // About Velto, one panel whatever the window it is asked from.
    void showAboutPanel();
    const std::shared_ptr<VLAboutWindowController>& aboutWindowController() const { return m_aboutWindowController; }
    QMainWindow* mainWindow() const;
    QList<QMainWindow*> mainWindows() const;
    // The window showing the repository, or null.
    QMainWindow* windowForRepository(const std::shared_ptr<VLGitRepository>& repository) const;
    // What the alert after a rebuilt store says: how it came to be rebuilt, and what the backups of
    // the repositories and of the accounts brought back or could not.
    static QString storeRecreatedText(bool forced, const VLBookmarksInitializer* bookmarks,
                                      const VLServicesInitializer* services);

private:
    VLApplicationController();
    void openRepository(const std::shared_ptr<VLGitRepository>& repository, bool reuseCurrentWindow);
    // Bookmarks the repository, then shows it in its window, else in the given one, else in a new one.
    void openRepositoryInWindow(const std::shared_ptr<VLGitRepository>& repository, QWidget* window);
    // The same without the bookmark, for a repository bookmarked otherwise.
    void showRepositoryInWindow(const std::shared_ptr<VLGitRepository>& repository, QWidget* window);
    // The batcher's answer to openFileURLs: every repository found is bookmarked and the last one
    // shown in its window, as a lone folder's is; without any, the initial window. A folder git
    // took no repository from gets a sheet that says why.
    void openFetchedRepositories(const QList<QUrl>& folders, const QList<ObjectID>& repositoryIDs,
                                 const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error);
    // A folder handed in from outside the window (another launch, the command-line tool, Open…)
    // never takes over the repository the user works in there: only a window that shows none, such
    // as the repositories manager's, is taken; else the folder gets its own window.
    QMainWindow* windowAFolderMayTake() const;
    void saveWindowStateSoon();
    // Once the windows are open and the later start-up steps ran, since the accounts are restored
    // among those, and above the windows, which a desktop without a window manager stacks by the
    // order they were shown in.
    void tellUserThatTheStoreWasRecreatedWhenRestored();
    void tellUserThatTheStoreCannotBeOpened(const ErrorPtr& error);
    void installPresenters();
    // The start-up steps the first frame does not show, once.
    void initializeLater();

    std::shared_ptr<VLCoreDataInitializer> m_coreDataInitializer;
    std::shared_ptr<VLBookmarksInitializer> m_bookmarksInitializer;
    std::shared_ptr<VLServicesInitializer> m_servicesInitializer;
    std::unique_ptr<VLApplicationInitializer> m_initializer;
    std::shared_ptr<VLAboutWindowController> m_aboutWindowController;
    std::shared_ptr<VLGettingStartedWindowController> m_gettingStartedWindowController;
    VLFolderOpeningBatcher m_folderOpeningBatcher;
    // Holds the sheets that say why a folder did not open until they end.
    std::shared_ptr<VLGitErrorController> m_folderErrorController;
    bool m_windowStateSaveScheduled = false;
    bool m_quitting = false;
    bool m_canOpenWindows = false;
    bool m_firstWindowDidPaint = false;
    bool m_initializedLater = false;
    // Whether the recreated store's alert waits, and for a forced recreation.
    std::optional<bool> m_storeRecreatedAlertIsForced;
    bool m_hasCompletedGettingStarted = false;
};
