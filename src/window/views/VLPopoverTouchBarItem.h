#pragma once

#include "VLTouchBarItem.h"

#include <QStringList>

// An item that stands for a bar of its own: a button, and the items of that bar (made by the
// same controller). The strip has room for both, so it shows them beside the button until the
// button folds them away; a second click unfolds them again.
class VLPopoverTouchBarItem : public VLTouchBarItem {
    Q_OBJECT
public:
    VLPopoverTouchBarItem(const QString& identifier, const QIcon& collapsedImage,
                          const QStringList& popoverItemIdentifiers, QObject* parent = nullptr);

    const QStringList& popoverItemIdentifiers() const { return m_popoverItemIdentifiers; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

Q_SIGNALS:
    void expandedDidChange(bool expanded);

private:
    QStringList m_popoverItemIdentifiers;
    bool m_expanded = true;
};
