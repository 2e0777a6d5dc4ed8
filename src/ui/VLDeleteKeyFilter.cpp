/*
 * Watches key presses on one list and swallows Delete or Backspace only if the handler returns
 * true; after false the key goes on to the list as usual.
 */
#include "VLDeleteKeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

VLDeleteKeyFilter::VLDeleteKeyFilter(QWidget* list, std::function<bool()> deleteSelection)
    : QObject(list)
    , m_deleteSelection(std::move(deleteSelection))
{
    list->installEventFilter(this);
}

bool VLDeleteKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_deleteSelection())
            return true;
    }
    return QObject::eventFilter(watched, event);
}
