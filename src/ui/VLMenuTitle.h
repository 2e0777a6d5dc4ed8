#pragma once

#include <QString>

class QMenu;

// A title as a menu item shows it: in one line (see VLSingleLineText) and, when it names a long
// file or branch, that name cut in its middle, so that the menu keeps a width that fits on the
// screen and the command's words still read whole.
class VLMenuTitle {
public:
    // In average characters of the menu's font.
    static constexpr int MaximumWidth = 80;

    static QString fromText(const QString& text);
    // Cuts the titles of a built menu's items and submenus, made with KDMenuItemTitle, as fromText
    // does; a cut title reads whole in its item's tool tip.
    static void fitItemTitlesOfMenu(QMenu& menu);
};
