#include "VLFocusAdditions.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QWidget>

QWidget* VLFirstKeyViewInView(QWidget* view)
{
    if (!view)
        return nullptr;
    // A place is worked from its list, else from its content (a file's text, a blame), whose keys
    // scroll it; the bars above them come first in the focus chain. A scroll area of controls is
    // no content.
    QWidget* content = nullptr;
    QWidget* control = nullptr;
    for (QWidget* widget = view->nextInFocusChain(); widget && widget != view;
         widget = widget->nextInFocusChain()) {
        if (!view->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QAbstractItemView*>(widget))
            return widget;
        if (!content && qobject_cast<QAbstractScrollArea*>(widget) && !qobject_cast<QScrollArea*>(widget))
            content = widget;
        if (!control)
            control = widget;
    }
    return content ? content : control;
}
