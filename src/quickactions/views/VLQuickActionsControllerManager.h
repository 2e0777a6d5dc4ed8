#pragma once

#include <QObject>

class VLMainWindowController;
class VLQuickActionsController;

// Gives every main window its quick-actions controller, which answers the window's
// "showQuickActions:" and "openQuickly:". Made once at start. Main thread only.
class VLQuickActionsControllerManager : public QObject {
    Q_OBJECT
public:
    static VLQuickActionsControllerManager& sharedManager();
    static VLQuickActionsController*
    quickActionsControllerForWindowController(const VLMainWindowController& controller);

private:
    VLQuickActionsControllerManager();
    static void attachQuickActionsController(VLMainWindowController& controller);
};
