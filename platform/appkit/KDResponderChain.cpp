#include "KDResponderChain.h"

#include "KDResponder.h"
#include "KDViewController.h"
#include "KDWindowController.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {

KDResponder* s_applicationResponder = nullptr;

void appendControllersOfWidgetAndAncestors(QWidget* widget, QWidget* window, QList<KDResponder*>& responders)
{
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
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == window)
            appendControllersOfWidgetAndAncestors(focus, window, responders);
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

KDResponder* KDResponderChain::targetForAction(const QString& action, QWidget* window)
{
    for (KDResponder* responder : respondersForWindow(window)) {
        if (responder->respondsToAction(action))
            return responder;
    }
    return nullptr;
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
