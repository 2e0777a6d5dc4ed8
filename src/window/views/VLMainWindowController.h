#pragma once

#include "KDWindowController.h"
#include "NotificationCenter.h"
#include "VLMainContentViewControllerDelegate.h"
#include "VLNavigationControllerDelegate.h"
#include "VLNavigationHandler.h"
#include "VLStateManager.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QMainWindow;
class QAction;
class QKeySequence;
class QMenu;
class QToolBar;
class VLTouchBarStripView;
class VLUndoController;
class VLGitRepository;
class VLMainContentViewController;
class VLNavigableViewController;
class VLNavigationController;
class QLineEdit;
class VLActionSenderValidator;
class VLToolbar;
class VLToolbarController;

// One main window: its content (a repository, the repositories manager or the services), toolbar,
// navigation bar and the navigation controller with the window's back and forward history. Every
// show command of the application reaches the window here, and so does every view-reference URL the
// navigation opens. Made by the main window controller manager. Main thread only.
class VLMainWindowController : public KDWindowController,
                               public VLNavigationHandler,
                               public VLNavigationControllerDelegate,
                               public VLMainContentViewControllerDelegate {
    Q_OBJECT
public:
    VLMainWindowController();
    ~VLMainWindowController() override;

    QMainWindow* mainWindow() const;
    VLMainContentViewController& mainContentViewController() { return *m_mainContentViewController; }
    const std::shared_ptr<VLNavigationController>& navigationController() const
    {
        return m_navigationController;
    }
    VLToolbarController& toolbarController() { return *m_toolbarController; }
    VLToolbar* toolbar() const { return m_toolbar; }
    // The toolbar's search field; "searchInScope:" and "findInContext:" give it the focus.
    QLineEdit* searchField() const;
    void activateSearchField();
    // Validators of the commands the window answers for other areas (the search's); the first that
    // knows an item's command decides.
    void addActionValidator(std::shared_ptr<VLActionSenderValidator> validator);
    // A command of an area above the window that the window answers (the palette's
    // "showQuickActions:"); its validator decides whether its items are enabled.
    void addCommand(const QString& action, ActionHandler handler);
    // The repository shown, or null.
    std::shared_ptr<VLGitRepository> repository() const;
    QWidget* initialFirstResponder() const override;

    // The menu bar's menus, left to right. Each menu takes its place by rank, whatever order the
    // window, the areas and the application add them in; the gaps leave room for menus to come.
    enum class MenuRank {
        File = 10,
        Edit = 20,
        View = 30,
        Repository = 40,
        Commit = 50,
        WorkingCopy = 60,
        Branch = 70,
        Tag = 80,
        Window = 90,
        Help = 100,
    };
    // A new menu of the menu bar, after those of its rank and before those of a higher one.
    QMenu* addMenu(MenuRank rank, const QString& title);
    // The items of the shared menus (File, Edit, View, Window), which the window, the areas and the
    // application fill: each stands by its rank whatever order they come in, and the ranks of
    // another hundred form a group of their own, set apart by a separator.
    enum class MenuItemRank {
        // File
        NewWindow = 110,
        Open = 120,
        Clone = 130,
        CloneSVN = 140,
        QuickOpen = 310,
        QuickActions = 320,
        GitIdentity = 410,
        CloseWindow = 510,
        Quit = 520,
        // Edit
        Undo = 110,
        Redo = 120,
        Cut = 205,
        Copy = 210,
        Paste = 220,
        SelectAll = 230,
        Find = 310,
        Preferences = 410,
        // View
        DiffContextLines = 110,
        ExpandAllDiffs = 120,
        CollapseAllDiffs = 130,
        Reflog = 140,
        History = 210,
        Back = 310,
        Forward = 320,
        // Window
        Minimize = 110,
        Activity = 210,
        MainWindows = 310,
    };
    // The shared menu of that rank, made with the first item that asks for it.
    QMenu* sharedMenu(MenuRank rank);
    // A new item of a shared menu, among the others by rank; what it does is the caller's.
    QAction* addMenuItem(MenuRank menuRank, MenuItemRank itemRank, const QString& title);
    // An item that sends its command along the window's responder chain, enabled as the chain
    // validates it each time its menu opens.
    QAction* addCommandMenuItem(MenuRank menuRank, MenuItemRank itemRank, const QString& title,
                                const QString& action, const QKeySequence& keys = {});
    QMenu* addSubmenu(MenuRank menuRank, MenuItemRank itemRank, const QString& title);
    // Removes the items of that rank (a list rebuilt each time its menu opens).
    void removeMenuItems(MenuRank menuRank, MenuItemRank itemRank);
    // Adds the menus and items of the areas above the window to every main window made from now
    // on; installed at start-up.
    using MenuBarExtender = std::function<void(VLMainWindowController& controller)>;
    static void addMenuBarExtender(MenuBarExtender extender);

    void showRepository(const std::shared_ptr<VLGitRepository>& repository);
    void showRepositoryWithUUID(const QString& repositoryUUID);
    void showWorkingCopyForRepositoryWithUUID(const QString& repositoryUUID);
    void showHistoryForRepositoryWithUUID(const QString& repositoryUUID);
    void showStashesForRepositoryWithUUID(const QString& repositoryUUID);
    void showReflogForRepositoryWithUUID(const QString& repositoryUUID);
    void showPullRequestsForRepositoryWithUUID(const QString& repositoryUUID);
    void showRepositorySettingsForRepositoryWithUUID(const QString& repositoryUUID);
    // The repository's folder in the file manager or the terminal, whatever the window shows;
    // nothing for a UUID no repository has.
    void openInFinderForRepositoryWithUUID(const QString& repositoryUUID);
    void openInTerminalForRepositoryWithUUID(const QString& repositoryUUID);
    void showBranchForRefName(const QString& refName, const QString& repositoryUUID);
    void showTagForRefName(const QString& refName, const QString& repositoryUUID);
    void showRemoteBranchForRefName(const QString& refName, const QString& repositoryUUID);
    void showRemoteSettingsForRemoteWithName(const QString& remoteName, const QString& repositoryUUID);
    void showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName,
                                                   const QString& repositoryUUID);
    void showCommitForRevision(const QString& revision, const QString& repositoryUUID);
    void showFileHistoryForFilePath(const QString& filePath, const QString& revision,
                                    const QString& repositoryUUID);
    void showBlameForFilePath(const QString& filePath, const QString& revision,
                              const QString& repositoryUUID);
    void showRawFileForFilePath(const QString& filePath, const QString& revision,
                                const QString& repositoryUUID);
    void showTreeForFilePath(const QString& filePath, const QString& revision, const QString& repositoryUUID);
    void showServices();
    void showBookmarks();
    // The repositories manager with that bookmark selected; an unknown identifier selects nothing.
    void showBookmarkWithID(const QString& bookmarkIdentifier);
    // Opens the view the URL names; a URL of no route, of another window kind or without a needed
    // argument opens nothing.
    void showViewForViewReferenceURL(const QUrl& URL);
    void navigateBack();
    void navigateForward();

    bool validateUserInterfaceItem(QAction* item) override;
    // Validates the toolbar and the items whose keys act while their menu is closed, once the main
    // queue is free; for a change the window does not observe itself (a setting an area's validator
    // reads).
    void scheduleValidation();
    void update();
    VLTouchBarStripView* touchBarStrip() const { return m_touchBarStrip; }
    // Shows or hides the strip as the user default says.
    void updateTouchBarStripVisibility();
    // The title of the view on screen, with its subtitle.
    void updateWindowTitle();

    QString navigationIdentifier() const override;
    void openNavigationURL(const QUrl& URL) override;
    void navigationControllerDidChangeNavigationURL(VLNavigationController& navigationController) override;
    void navigationControllerDidUpdatePathComponents(VLNavigationController& navigationController) override;
    void contentViewControllerDidChangeContent(VLMainContentViewController& contentViewController) override;

Q_SIGNALS:
    // The window's restorable state (its navigation URL) changed.
    void restorableStateDidChange();

protected:
    void windowDidBecomeKey() override;
    void windowDidResignKey() override;
    void windowWillClose() override;

private:
    void registerCommands();
    void configureWindow();
    void configureMenuBar();
    void configureToolbar();
    void insertMenuItem(MenuRank menuRank, MenuItemRank itemRank, QAction* item);
    void insertWaitingMenuItems();
    // Only the command items: the others run their own work and stay enabled.
    void validateMenuItems(QMenu* menu);
    void updateTouchBarStrip();
    // Whether the repository view is on screen: neither a clone's progress nor the page of a
    // repository that cannot be found.
    bool showsRepositoryContent() const;
    // The shown repository's, or null: the window's own undo has nothing to undo.
    VLUndoController* undoController() const;
    // The detail view on screen (a repository's) or the content itself, when it is navigable.
    VLNavigableViewController* shownNavigableViewController() const;

    std::unique_ptr<VLMainContentViewController> m_mainContentViewController;
    std::shared_ptr<VLNavigationController> m_navigationController;
    std::unique_ptr<VLToolbarController> m_toolbarController;
    VLToolbar* m_toolbar = nullptr;
    VLStateManager m_state;
    bool m_validationScheduled = false;
    bool m_isBeingDestroyed = false;
    std::map<MenuRank, QPointer<QMenu>> m_sharedMenus;
    // The shared menus' items added while the menu bar is being made, inserted at its end.
    bool m_isConfiguringMenuBar = false;
    std::map<MenuRank, QList<std::pair<int, QPointer<QAction>>>> m_menuItemsToInsert;
    QToolBar* m_touchBarStripBar = nullptr;
    VLTouchBarStripView* m_touchBarStrip = nullptr;
    std::vector<std::shared_ptr<VLActionSenderValidator>> m_actionValidators;
    ObserverToken m_undoControllerObserver;
    std::vector<ObserverToken> m_repositoryRecordsObservers;
    ObserverToken m_bookmarksObserver;
};
