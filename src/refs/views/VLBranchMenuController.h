#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class QAction;
class QMenu;
class VLGitRepository;
class VLMainWindowController;

// The Branch menu of a main window: creating a branch, checking out a revision and the stash
// commands for the repository the window shows, each enabled as the window's validator of its
// group decides when the menu opens.
class VLBranchMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLBranchMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on.
    static void installInMainWindows();
    // The menu's commands that the toolbar's items and other menus' items of the same commands
    // share ("createNewBranch:", "saveStash:", "applyStash:"); "checkout:" has a registration of
    // its own, since an item elsewhere checks out the revision it carries.
    static QStringList commands();
    // The revision, when the item carries one, presets the checkout sheet.
    static void performCommand(const QString& command, const std::shared_ptr<VLGitRepository>& repository,
                               const QString& revision = {});

    QMenu* menu() const;
    void validateMenuItems();

private:
    // A new item of the menu, before that item.
    QAction* addItem(QAction* before, const QString& title, const char* command);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
