#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>

// The font and colours of a file's text and its line numbers, for the current appearance or for
// a theme.
class VLBlobTextViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QFont font;
    QColor textColor;
    QColor backgroundColor;
    QFont lineNumberFont;
    QColor lineNumberBackgroundColor;
    QColor lineNumberTextColor;
};
