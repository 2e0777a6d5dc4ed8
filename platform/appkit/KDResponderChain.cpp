/*
 * Each lookup rebuilds a window's ordered list of responders from the focus and the view and
 * window controllers, then takes the first one that answers the action name. Sending and
 * validating share that lookup, so an item is enabled by the same responder that would run it
 * while the focus stays put. The state kept between calls is the application's responder and the
 * last focus seen outside menus, which is followed from the first lookup for a window onwards.
 */
#include "KDResponderChain.h"

#include "KDResponder.h"
#include "KDViewController.h"
#include "KDWindowController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

// Held as a plain pointer and not owned: it has to stay alive while it is set, or be replaced with
// null first.
KDResponder* s_applicationResponder = nullptr;
QPointer<QWidget> s_focusOutsideMenus;
bool s_followsFocus = false;

bool isMenu(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget);
}

// A menu bar takes the focus while the user walks it by keyboard, as after Escape closes one of its
// menus: the chain then starts at the widget that had the focus before, as it did while the menu was open.
QWidget* focusOutsideMenus()
{
    QWidget* focus = QApplication::focusWidget();
    // The first call connects to focusChanged once for the whole application. If a menu already
    // has the focus by then, nothing is remembered and the result is null until another widget
    // takes the focus.
    if (!s_followsFocus) {
        s_followsFocus = true;
        if (!isMenu(focus))
            s_focusOutsideMenus = focus;
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
            // A null focus is skipped, so a focus that passes through no widget on its way to the
            // menu bar still leaves the earlier widget remembered.
            if (now && !isMenu(now))
                s_focusOutsideMenus = now;
        });
    }
    return isMenu(focus) ? s_focusOutsideMenus.data() : focus;
}

void appendControllersOfWidgetAndAncestors(QWidget* widget, QWidget* window, QList<KDResponder*>& responders)
{
    // The walk includes the window itself and stops there, so a sheet's lookup does not climb into
    // the window it hangs from. With the focus in view A and the initial responder in view B, both
    // inside view C and each with a controller, the two walks give A, C, B: C is met again but
    // keeps its earlier place.
    for (; widget; widget = widget->parentWidget()) {
        if (KDViewController* controller = KDViewController::viewControllerForView(widget)) {
            if (!responders.contains(controller))
                responders.append(controller);
        }
        if (widget == window)
            return;
    }
}

} // namespace

void KDResponderChain::setApplicationResponder(KDResponder* responder)
{
    s_applicationResponder = responder;
}

QList<KDResponder*> KDResponderChain::respondersForWindow(QWidget* window)
{
    QList<KDResponder*> responders;
    if (window) {
        window = window->window();
        appendControllersOfWidgetAndAncestors(focusedWidget(window), window, responders);
        KDWindowController* windowController = KDWindowController::windowControllerForWindow(window);
        if (windowController)
            appendControllersOfWidgetAndAncestors(windowController->initialFirstResponder(), window,
                                                  responders);
        if (windowController)
            responders.append(windowController);
    }
    if (s_applicationResponder)
        responders.append(s_applicationResponder);
    return responders;
}

QWidget* KDResponderChain::focusedWidget(QWidget* window)
{
    QWidget* focus = window ? focusOutsideMenus() : nullptr;
    // With the focus in another window the result is null, and the chain then starts at the window
    // controller's initial responder.
    return focus && focus->window() == window->window() ? focus : nullptr;
}

KDResponder* KDResponderChain::targetForAction(const QString& action, QWidget* window)
{
    for (KDResponder* responder : respondersForWindow(window)) {
        if (responder->respondsToAction(action))
            return responder;
    }
    return nullptr;
}

KDResponder* KDResponderChain::targetForActionFromWidget(const QString& action, QWidget* widget)
{
    QList<KDResponder*> responders;
    // A null widget adds nobody here, and the fallback below then gets a null window, which leaves
    // just the application's responder to ask.
    appendControllersOfWidgetAndAncestors(widget, widget ? widget->window() : nullptr, responders);
    for (KDResponder* responder : responders) {
        if (responder->respondsToAction(action))
            return responder;
    }
    return targetForAction(action, widget ? widget->window() : nullptr);
}

bool KDResponderChain::sendAction(const QString& action, QObject* sender, QWidget* window)
{
    KDResponder* target = targetForAction(action, window);
    return target && target->performAction(action, sender);
}

bool KDResponderChain::validateItem(QAction* item, QWidget* window)
{
    KDResponder* target = item ? targetForAction(item->objectName(), window) : nullptr;
    return target && target->validateUserInterfaceItem(item);
}
