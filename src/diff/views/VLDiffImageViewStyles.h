#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>

// The colours and fonts of image diffs for the current appearance.
class VLDiffImageViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QColor backgroundColor;
    QColor checkerboardSquareColor;
    QColor checkerboardBackgroundColor;
    QColor imageBorderColor;
    QFont topLabelFont;
    QColor topLabelColor;
    QFont bottomLabelFont;
    QColor bottomLabelColor;
};
