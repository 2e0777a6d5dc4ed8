#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class VLMainWindowController;

// The Working Copy menu of a main window: the entry commands of the file list (sent to it while it
// has the focus, and enabled by its validation), staging everything, and the repository's ignore
// and exclude patterns. Items are enabled when the menu opens.
class VLWorkingCopyMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLWorkingCopyMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on.
    static void installInMainWindows();

    QMenu* menu() const;
    void validateMenuItems();
    // The repository settings at their Ignores tab.
    void showIgnores();

private:
    void makeMenuItems();
    QAction* makeItem(const QString& title, const char* command, const QKeySequence& shortcut = {});
    void addItem(const QString& title, const char* command);
    void perform(QAction* item);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
    // Stage, Unstage, Preview and the three chunk items, on the window until the menu is made.
    QList<QAction*> m_itemsWithShortcuts;
};
