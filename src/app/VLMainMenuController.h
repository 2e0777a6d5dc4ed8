#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class QMenuBar;
class VLDiffContextLinesMenuController;
class VLMainWindowController;

// The application's own menus of a main window: File (new window, open a folder, close, quit),
// View (the diffs' context lines), Window (minimise and the open main windows) and Help, each at its
// rank. Window and Help stay last even after a menu added without a rank.
class VLMainMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLMainMenuController(VLMainWindowController& windowController);
    ~VLMainMenuController() override;

    // Adds the menus to every main window from now on.
    static void installInMainWindows();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeFileMenu();
    void makeViewMenu();
    void makeWindowMenu();
    void makeHelpMenu();
    void openFolder();
    void fillWindowMenu();
    void keepTrailingMenusLast();

    VLMainWindowController& m_windowController;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QMenu> m_fileMenu;
    QPointer<QMenu> m_viewMenu;
    std::unique_ptr<VLDiffContextLinesMenuController> m_diffContextLinesMenuController;
    QPointer<QMenu> m_windowMenu;
    QPointer<QMenu> m_helpMenu;
    bool m_isReordering = false;
};
