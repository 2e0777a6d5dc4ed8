#pragma once

#include <QObject>

class QWidget;
class VLMainWindowController;
class VLSearchController;

// Gives every main window its search controller, on its toolbar's search field, with the validator
// of the window's search commands, and finds the controller of a window. Main thread only.
class VLSearchControllerManager : public QObject {
    Q_OBJECT
public:
    // Made once; from then on every new main window gets its search controller.
    static VLSearchControllerManager& sharedManager();

    // The search controller of the main window that owns the window, or null.
    VLSearchController* searchControllerForWindow(QWidget* window) const;
    static VLSearchController* searchControllerForWindowController(const VLMainWindowController& controller);

private:
    VLSearchControllerManager();
    static void attachSearchController(VLMainWindowController& controller);
};
