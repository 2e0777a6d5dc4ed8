#include "VLFocusAdditions.h"

#include <QAbstractItemView>
#include <QWidget>

QWidget* VLFirstKeyViewInView(QWidget* view)
{
    if (!view)
        return nullptr;
    // A place is worked from its list; the bars above it come first in the focus chain.
    QWidget* control = nullptr;
    for (QWidget* widget = view->nextInFocusChain(); widget && widget != view;
         widget = widget->nextInFocusChain()) {
        if (!view->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (qobject_cast<QAbstractItemView*>(widget))
            return widget;
        if (!control)
            control = widget;
    }
    return control;
}
