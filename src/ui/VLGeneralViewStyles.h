#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QIcon>

// The colours and fonts shared by every area, for the current appearance.
class VLGeneralViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;
    // Chosen at the first call: the choice measures the candidates' glyphs, which loads their
    // fonts, and a window without code text never asks.
    QFont fixedPitchFont() const;
    QFont fixedPitchSmallFont() const;

    QFont defaultFont;
    QFont defaultSmallFont;

    QColor textColor;
    QColor secondaryTextColor;
    QColor tertiaryTextColor;
    QColor headerTextColor;
    QColor secondaryHeaderTextColor;
    QColor linkColor;
    QColor separatorColor;
    QColor gridColor;
    QColor borderColor;

    QColor backgroundColor;
    QColor contentBackgroundColor;
    QColor secondaryContentBackgroundColor;
    QColor textBackgroundColor;
    QColor headerBackgroundColor;
    QColor alternateRowBackgroundColor;
    QColor selectedContentBackgroundColor;
    QColor selectedTextColor;

    QColor successTintColor;
    QColor warningTintColor;
    QColor warningTextColor;
    QColor warningBackgroundColor;
    QIcon warningImage;
    QColor gpgSignatureBadColor;
    QColor gpgSignatureWarningColor;

    QColor greenBadgeBackgroundColor;
    QColor redBadgeBackgroundColor;
    QColor redBadgeBorderColor;
    QColor grayBadgeBackgroundColor;
    QColor grayBadgeBorderColor;
    QColor yellowBadgeBackgroundColor;
    QColor yellowBadgeBorderColor;
    QColor selectedBadgeBackgroundColor;

    QFont commitInformationFont;
    QColor commitInformationTitleColor;
    QColor commitInformationValueColor;
};
