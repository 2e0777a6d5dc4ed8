#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QTextOption>

class QWidget;

// The fonts, colours and spacing of text diffs for the current appearance, or for a theme.
class VLDiffViewStyles : public VLAbstractViewStyles {
public:
    // The colours without a theme; a theme's are set over them by the themes' styling.
    void loadViewStyles() override;
    // Tab stops every four columns of the font.
    void computeDefaultParagraphStyle();
    // The background under a list of rows that draw none of their own (a theme's background),
    // and the text of the cells that sit on it (the file headers).
    void applyColorsToView(QWidget& view) const;

    QFont defaultFont; // fixed pitch
    QTextOption defaultParagraphStyle;
    QColor defaultTextColor;
    QColor backgroundColor;
    QColor contentTextColor;
    QColor lightContentTextColor;
    QColor contentBackgroundColor;
    QColor contentAddedLineBackgroundColor;
    QColor contentDeletedLineBackgroundColor;
    QColor contentAddedLineBorderColor;
    QColor contentDeletedLineBorderColor;
    QColor selectedContentAddedLineTextColor;
    QColor selectedContentDeletedLineTextColor;
    QColor lineNumberColumnBackgroundColor;
    QColor lineNumberColumnTextColor;
    QColor lineNumberColumnBorderColor;
    QColor selectedLineNumberColumnBackgroundColor;
    QColor selectedLineNumberColumnTextColor;
    QColor highlightedLineNumberColumnBackgroundColor;
    QColor highlightedLineNumberColumnTextColor;
    QColor highlightedLineNumberColumnBorderColor;
    QSizeF lineNumberColumnTextInset{4, 0};
    qreal lineNumberColumnAdditionalTextSpacing = 4;
    qreal lineNumberColumnBorderWidth = 1;
    QColor headerTextColor;
    QColor chunkHeaderBackgroundColor;
    QColor chunkHeaderTextColor;
};
