#pragma once

#include "KDWindowControllerManager.h"

#include <QList>
#include <functional>
#include <memory>

class QWidget;
class VLGitRepository;
class VLMainWindowController;

// Makes the main windows and finds the window of a repository: the window showing it or one of
// its submodules counts. Controllers are listed in the order they were made while their windows
// are open. Main thread only.
class VLMainWindowControllerManager : public KDWindowControllerManager {
    Q_OBJECT
public:
    using RepositoryOpener =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository, QWidget* window)>;

    static VLMainWindowControllerManager& sharedManager();
    // Installed by the application, which also bookmarks every repository it opens.
    static void setRepositoryOpener(RepositoryOpener opener);

    QList<std::shared_ptr<VLMainWindowController>> mainWindowControllers() const;
    // A new controller, listed; its window is not shown yet.
    std::shared_ptr<VLMainWindowController> createWindowController();
    // The repository's window, else the given window's controller unless a sheet is up on the
    // repository it shows, else a new one.
    std::shared_ptr<VLMainWindowController>
    createOrReuseWindowControllerForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                               QWidget* window);
    std::shared_ptr<VLMainWindowController>
    windowControllerForRepository(const std::shared_ptr<VLGitRepository>& repository) const;
    // Shows the repository in its window, else in the given window, else in a new one, through the
    // installed opener when there is one.
    void openRepository(const std::shared_ptr<VLGitRepository>& repository, QWidget* window);
    std::shared_ptr<VLMainWindowController>
    windowControllerForRepositoryUUID(const QString& repositoryUUID) const;
    std::shared_ptr<VLMainWindowController> windowControllerForWindow(const QWidget* window) const;
    // The controller of the active main window, else of the one made last.
    std::shared_ptr<VLMainWindowController> currentWindowController() const;
    void closeAllWindows();

Q_SIGNALS:
    // A main window's navigation URL changed, or a main window came or went.
    void windowStateDidChange();
    // A new main window's controller, made and listed; areas above the window attach to it here.
    void windowControllerWasCreated(VLMainWindowController* controller);
};
