/*
 * Takes items off the front until none is left, hiding doomed widgets at once because their
 * deletion waits for the event loop.
 */
#include "KDLayoutAdditions.h"

#include <QLayout>
#include <QWidget>

void KDRemoveAllLayoutItems(QLayout* layout, bool deletesWidgets)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && deletesWidgets) {
            widget->hide();
            widget->deleteLater();
        }
        delete item; // the layout owns its items
    }
}
