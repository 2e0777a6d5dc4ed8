#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class VLMainWindowController;

// The Repository menu of a main window: fetch, pull and push, applying a patch, starting a merge, aborting
// or continuing the merge, rebase, cherry-pick or revert in progress and the Git LFS commands for the
// repository the window shows. Items are enabled by the commands' validators when the menu opens; those whose
// area is missing stay disabled.
class VLRepositoryMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLRepositoryMenuController(VLMainWindowController& windowController);

    // Adds the menu, and the drop of patches onto the window, to every main window from now on.
    static void installInMainWindows();

    QMenu* menu() const;
    void validateMenuItems();

private:
    void makeMenuItems();
    // A new item of the menu, before that item (at the end without one).
    QAction* addItem(QMenu* menu, QAction* before, const QString& title, const char* command);
    void perform(const QString& command);
    static bool isRepositoryViewCommand(const QString& command);
    // The title of an item its command names as it validates, while it names nothing; empty for the
    // items whose titles stay.
    static QString untitledItemText(const QString& command);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
