#include "VLWindowCloseAndQuitActions.h"

#include "VLQuitShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

void addCloseAndQuitActions(QWidget* window, const QList<QKeySequence>& furtherCloseShortcuts)
{
    auto* close = new QAction(QApplication::translate("VLWindowCloseAndQuitActions", "Close Window"), window);
    close->setObjectName(QStringLiteral("performClose:"));
    close->setShortcuts(furtherCloseShortcuts + QKeySequence::keyBindings(QKeySequence::Close));
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    addQuitAction(window);
}

void addQuitAction(QWidget* window)
{
    auto* quit = new QAction(QApplication::translate("VLWindowCloseAndQuitActions", "Quit Velto"), window);
    quit->setObjectName(QStringLiteral("terminate:"));
    quit->setShortcuts(quitShortcuts());
    QObject::connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    window->addAction(quit);
}
