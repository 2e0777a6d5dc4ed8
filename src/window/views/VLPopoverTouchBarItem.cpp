/*
 * Keeps a checkable action and an expanded flag in step, starting expanded, and signals each
 * change of the flag once.
 */
#include "VLPopoverTouchBarItem.h"

VLPopoverTouchBarItem::VLPopoverTouchBarItem(const QString& identifier, const QIcon& collapsedImage,
                                             const QStringList& popoverItemIdentifiers, QObject* parent)
    : VLTouchBarItem(identifier, QString(), collapsedImage, QString(), nullptr, parent)
    , m_popoverItemIdentifiers(popoverItemIdentifiers)
{
    // Folding needs no one's leave.
    setValidated(false);
    setCheckable(true);
    setChecked(m_expanded);
    connect(this, &QAction::toggled, this, &VLPopoverTouchBarItem::setExpanded);
}

void VLPopoverTouchBarItem::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // The flag is stored first because setChecked() emits toggled, which re-enters this method and
    // must find nothing left to change.
    setChecked(expanded);
    Q_EMIT expandedDidChange(expanded);
}
