#include "VLMenuBarKeyFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>

bool VLMenuBarKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    // At the window, before its focus widget: a sheet or an open menu is a window of its own, without
    // a menu bar, and keeps the key.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
        return false;
    const auto* window = static_cast<QWindow*>(watched);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* mainWindow = qobject_cast<QMainWindow*>(widget);
        if (!mainWindow || mainWindow->windowHandle() != window)
            continue;
        auto* menuBar = qobject_cast<QMenuBar*>(mainWindow->menuWidget());
        if (!menuBar || !menuBar->isVisible())
            return false;
        for (QAction* menu : menuBar->actions())
            if (menu->isVisible() && menu->isEnabled() && !menu->isSeparator()) {
                menuBar->setActiveAction(menu);
                return true;
            }
        return false;
    }
    return false;
}
