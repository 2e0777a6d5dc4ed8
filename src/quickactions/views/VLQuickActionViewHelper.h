#pragma once

#include <QIcon>
#include <QString>

class VLQuickActionObjectItem;

// What a palette row shows besides its title: its icon, its subtitle and the hint of the selected
// row; also the header of the active item.
class VLQuickActionViewHelper {
public:
    static QIcon iconForQuickActionItem(const VLQuickActionObjectItem& item);
    static QString subtitleForQuickActionItem(const VLQuickActionObjectItem& item);
    // "↩︎" for an action row; the default action and "More Actions ⇥" on two lines for an object row.
    static QString actionInfoForQuickActionItem(const VLQuickActionObjectItem& item);
};
