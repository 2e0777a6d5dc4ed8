/*
 * Sends Ctrl+Q and then Ctrl+W to a window and checks after each key what became of it.
 */
#include "WindowKeys.h"

#include <QAction>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

void expectCtrlQQuitsAndCtrlWClosesTheWindow(QWidget* window)
{
    QAction* quit = window->findChild<QAction*>(QStringLiteral("terminate:"));
    ASSERT_TRUE(quit);
    bool quits = false;
    const auto connection = QObject::connect(quit, &QAction::triggered, [&] { quits = true; });
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    // The lambda refers to a local variable, so the connection ends before the function does.
    QObject::disconnect(connection);
    EXPECT_TRUE(quits);
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}
