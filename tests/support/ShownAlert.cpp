/*
 * Polls the application's top-level widgets through the main queue pump until a message box is
 * visible; among several, the last one listed wins.
 */
#include "ShownAlert.h"

#include "MainQueuePump.h"

#include <QApplication>
#include <QMessageBox>

QMessageBox* shownAlert()
{
    QMessageBox* alert = nullptr;
    pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
                alert = box;
        return alert != nullptr;
    });
    return alert;
}
