/*
 * Fills the blame's fonts, colours and text attributes from the application palette and the
 * system's fixed-pitch font. The plain fields are set first, because the attribute sets for the
 * text and the line numbers are built out of them. The two makers are static and use nothing but
 * their arguments, so they work for any font and colour.
 */
#include "VLBlameViewStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <cmath>

void VLBlameViewStyles::loadViewStyles()
{
    const QPalette palette = QApplication::palette();
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lineNumberFont = blobTextFont = font;
    lineNumberTextColor = palette.color(QPalette::PlaceholderText);
    lineNumberBackgroundColor = palette.color(QPalette::AlternateBase);
    blobTextColor = annotationTextColor = palette.color(QPalette::Text);
    blobBackgroundColor = palette.color(QPalette::Base);
    blobAnnotationBackgroundColor = blameAnnotationGroupBackgroundColor = annotationBackgroundColor =
        palette.color(QPalette::AlternateBase);
    annotationSecondaryTextColor = palette.color(QPalette::PlaceholderText);
    borderColor = lineNumberAnnotationBorderColor = lineNumberAnnotationBorderHighlightColor =
        blobAnnotationBorderColor = palette.color(QPalette::Mid);
    // Must come before the line numbers' attributes, which take their line spacing and height from
    // this set.
    blobTextAttributes = makeBlobTextAttributesWithFont(font, blobTextColor);
    lineNumberTextAttributes =
        makeLineNumberTextAttributesWithFont(font, lineNumberTextColor, blobTextAttributes);
    selectedAnnotationBackgroundColor = palette.color(QPalette::Highlight);
    selectedAnnotationTextColor = palette.color(QPalette::HighlightedText);
}

VLBlameTextAttributes VLBlameViewStyles::makeBlobTextAttributesWithFont(const std::optional<QFont>& font,
                                                                        const QColor& fontColor)
{
    VLBlameTextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = fontColor;
    // Without a font there is nothing to measure: the spacing and the height stay 0 and only the
    // colour is set.
    if (font) {
        const QFontMetricsF metrics(*font);
        attributes.lineSpacing = 4;
        // The descent counts by its size, whatever its sign, and the sum is rounded up before the
        // margin: 11.2 and 3.1 give 14.3, then 15, then 21.
        attributes.minimumLineHeight = std::ceil(std::fabs(metrics.descent()) + metrics.ascent()) + 6;
    }
    return attributes;
}

VLBlameTextAttributes VLBlameViewStyles::makeLineNumberTextAttributesWithFont(
    const std::optional<QFont>& font, const QColor& fontColor,
    const std::optional<VLBlameTextAttributes>& blobParagraphStyle)
{
    VLBlameTextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = fontColor;
    if (font) {
        attributes.alignment = Qt::AlignRight;
        // Without a blob style the numbers are still right-aligned, but their spacing and height
        // stay 0. A blob height of 21 gives 23 here.
        if (blobParagraphStyle) {
            attributes.lineSpacing = blobParagraphStyle->lineSpacing;
            attributes.minimumLineHeight = blobParagraphStyle->minimumLineHeight + 2;
        }
    }
    return attributes;
}
