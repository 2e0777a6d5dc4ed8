/*
 * Checks the dialog's parent and modality first, then compares its top edge with the top of the
 * window's content, and reports both values when they differ.
 */
#include "SheetPlacement.h"

#include <QMainWindow>
#include <QWidget>

::testing::AssertionResult hangsFromTheTopOfItsWindow(const QWidget* dialog)
{
    if (!dialog || !dialog->parentWidget())
        return ::testing::AssertionFailure() << "no dialog with a window";
    const QWidget* window = dialog->parentWidget()->window();
    if (dialog->parentWidget() != window || dialog->windowModality() != Qt::WindowModal)
        return ::testing::AssertionFailure() << "not a window-modal child of its window";
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    const QWidget* content = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : window;
    const int contentTop = content->mapToGlobal(QPoint(0, 0)).y();
    // Both sides are screen coordinates: with the content's top at y 130, the dialog's frame, not
    // just the area inside it, has to start at 130.
    if (dialog->frameGeometry().top() != contentTop)
        return ::testing::AssertionFailure()
               << "its top is at " << dialog->frameGeometry().top() << ", the content's at " << contentTop;
    return ::testing::AssertionSuccess();
}
