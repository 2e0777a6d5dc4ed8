#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

// The child of that name the user sees. A rebuilt bar or row hides its old widgets and deletes
// them later, so until then a plain findChild may answer a hidden one that no click reaches.
template <class Widget> Widget* shownChild(const QObject* parent, const QString& name)
{
    for (Widget* child : parent->findChildren<Widget*>(name))
        if (!child->isHidden())
            return child;
    return nullptr;
}
