#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class VLMainWindowController;

// The Commit menu of a main window, for the repository the window shows: rewording the last
// commit and editing who commits. Items are enabled when the menu opens.
class VLCommitMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLCommitMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on.
    static void installInMainWindows();

    QMenu* menu() const;
    void validateMenuItems();

private:
    QAction* addItem(const QString& title, const char* command);
    void perform(const QString& command);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
