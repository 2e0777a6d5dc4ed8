#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class VLGitRepository;
class VLGitTag;
class VLMainWindowController;

// The Tag menu of a main window: creating a tag, and for each tag of the repository the window
// shows, checking it out, publishing and pushing it, a branch from it, verifying its signature and
// deleting it, the tags by name, in groups past the first 200.
// Rebuilt each time it opens.
class VLTagMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLTagMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on.
    static void installInMainWindows();
    QMenu* menu() const;
    void rebuildMenu();

private:
    void addTagMenu(QMenu* menu, const std::shared_ptr<VLGitRepository>& repository,
                    const std::shared_ptr<VLGitTag>& tag);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
