#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QMenu;
class VLGitFlowMenuGenerator;
class VLMainWindowController;

// Repository ▸ Git-Flow of a main window: the toolbar's git-flow menu, there also when the user took
// the toolbar item away. Rebuilt whenever it opens; the items go through the window's responder
// chain, which also decides their state.
class VLGitFlowMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLGitFlowMenuController(VLMainWindowController& windowController);
    ~VLGitFlowMenuController() override;

    // Adds the menu to every main window from now on; after the Repository menu's own items.
    static void installInMainWindows();

    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

private:
    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
    // Owns the items the menu shows.
    std::unique_ptr<VLGitFlowMenuGenerator> m_generator;
};
