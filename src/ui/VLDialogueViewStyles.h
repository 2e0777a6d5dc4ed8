#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QTextCharFormat>

// Styles of the dialogue sheets.
class VLDialogueViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    // Git's own output shown in an error dialogue: fixed pitch, small, secondary colour.
    QTextCharFormat gitErrorTextAttributes;
    QColor gitErrorTextBorderColor;
};
