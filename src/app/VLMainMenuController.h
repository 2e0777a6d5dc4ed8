#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class VLMainWindowController;

// The application's own items of a main window's menus: in File, new window, open a folder, close
// and quit; in Window, minimise and the open main windows; the Help menu. The areas add theirs
// by rank. Window and Help stay last even after a menu added without a rank.
class VLMainMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLMainMenuController(VLMainWindowController& windowController);
    ~VLMainMenuController() override;

    // Adds the menus to every main window from now on.
    static void installInMainWindows();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFileMenuItems();
    void addWindowMenuItems();
    void makeHelpMenu();
    void makeHelpMenuItems();
    void openFolder();
    void fillWindowMenu();
    void keepTrailingMenusLast();

    VLMainWindowController& m_windowController;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QMenu> m_windowMenu;
    QPointer<QMenu> m_helpMenu;
    bool m_isReordering = false;
};
