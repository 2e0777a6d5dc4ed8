#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <optional>

// What a run of text is drawn with: the pieces of a text-attribute dictionary the blame uses.
struct VLBlameTextAttributes {
    std::optional<QFont> font;
    QColor foregroundColor;
    qreal lineSpacing = 0;
    qreal minimumLineHeight = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The fonts and colours of the blame: line numbers, the file's text and the annotations of each
// run, for the current appearance or for a theme.
class VLBlameViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    // Line spacing 4 and a minimum line height of the font's ascent and descent plus 6.
    static VLBlameTextAttributes makeBlobTextAttributesWithFont(const std::optional<QFont>& font,
                                                                const QColor& fontColor);
    // Right-aligned, with the blob's line spacing and its minimum line height plus 2.
    static VLBlameTextAttributes
    makeLineNumberTextAttributesWithFont(const std::optional<QFont>& font, const QColor& fontColor,
                                         const std::optional<VLBlameTextAttributes>& blobParagraphStyle);

    QFont lineNumberFont;
    QColor lineNumberTextColor;
    QColor lineNumberBackgroundColor;
    QFont blobTextFont;
    QColor blobTextColor;
    QColor blameAnnotationGroupBackgroundColor;
    QColor blobAnnotationBackgroundColor;
    QColor blobBackgroundColor;
    QColor annotationTextColor;
    VLBlameTextAttributes blobTextAttributes;
    VLBlameTextAttributes lineNumberTextAttributes;
    QColor annotationSecondaryTextColor;
    QColor annotationBackgroundColor;
    QColor borderColor;
    QColor lineNumberAnnotationBorderColor;
    QColor lineNumberAnnotationBorderHighlightColor;
    QColor blobAnnotationBorderColor;
    QColor selectedAnnotationBackgroundColor;
    QColor selectedAnnotationTextColor;
};
