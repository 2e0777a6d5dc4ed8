#pragma once

#include <QString>

// A title as a menu item shows it: in one line (see VLSingleLineText) and, when it names a long
// file or branch, that name cut in its middle, so that the menu keeps a width that fits on the
// screen and the command's words still read whole.
class VLMenuTitle {
public:
    // In average characters of the menu's font.
    static constexpr int MaximumWidth = 80;

    static QString fromText(const QString& text);
};
