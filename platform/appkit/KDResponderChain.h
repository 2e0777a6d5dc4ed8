#pragma once

#include <QList>
#include <QString>

class KDResponder;
class QAction;
class QObject;
class QWidget;

// Finds who answers a command in a window: the view controllers of the focused widget (the one focused
// before a menu bar took the focus) and its ancestors, then those of the window controller's initial responder and its ancestors, then the
// window controller, then the application's responder. An item's command name is the objectName of
// its QAction. Main thread only.
class KDResponderChain {
public:
    static void setApplicationResponder(KDResponder* responder);
    static QList<KDResponder*> respondersForWindow(QWidget* window);
    // Where the window's chain begins: its focused widget, or the one focused before a menu took the
    // keys; null when that widget is in another window.
    static QWidget* focusedWidget(QWidget* window);
    // The first responder of the window's chain that answers the action, or null.
    static KDResponder* targetForAction(const QString& action, QWidget* window);
    // The same, asking the controllers of the widget and its ancestors first: a control's command
    // reaches the views around it wherever the focus is.
    static KDResponder* targetForActionFromWidget(const QString& action, QWidget* widget);
    // False when nobody answers the action.
    static bool sendAction(const QString& action, QObject* sender, QWidget* window);
    // An item nobody answers is disabled; otherwise its target decides.
    static bool validateItem(QAction* item, QWidget* window);
};
