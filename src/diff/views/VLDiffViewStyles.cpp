/*
 * Derives the colours of a text diff from the application palette and the light or dark
 * appearance, with fixed greens and reds for changed lines. A load runs from the font over the
 * colours to the paragraph style, which measures that font, so the font has to be set before it.
 * applyColorsToView() only reads the results and writes the background and header colours into a
 * view's palette.
 */
#include "VLDiffViewStyles.h"

#include "VLFixedPitchFont.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

namespace {

// Replaces the alpha instead of scaling it, and holds it within 0 to 1, so callers may add to an
// alpha without a check.
QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

} // namespace

void VLDiffViewStyles::loadViewStyles()
{
    const QPalette palette = QApplication::palette();
    const bool isDark = VLViewStyles::isDarkAppearance();
    const QColor text = palette.color(QPalette::Text);
    defaultFont = VLFixedPitchFont::font();
    defaultFont.setStyleHint(QFont::Monospace);
    defaultTextColor = contentTextColor = text;
    lightContentTextColor = withAlpha(text, 0.45);
    backgroundColor = palette.color(QPalette::Base);
    contentBackgroundColor = lineNumberColumnBackgroundColor = Qt::transparent;
    contentAddedLineBackgroundColor = isDark ? QColor(46, 160, 67, 70) : QColor(172, 242, 189, 160);
    contentDeletedLineBackgroundColor = isDark ? QColor(248, 81, 73, 70) : QColor(253, 184, 192, 160);
    // The border is the fill made less transparent: in the dark appearance a fill with alpha 70 of
    // 255, about 0.27, gives a border of about 0.52.
    contentAddedLineBorderColor =
        withAlpha(contentAddedLineBackgroundColor, contentAddedLineBackgroundColor.alphaF() + 0.25);
    contentDeletedLineBorderColor =
        withAlpha(contentDeletedLineBackgroundColor, contentDeletedLineBackgroundColor.alphaF() + 0.25);
    // Dark palette text, with a lightness under 0.5, gives black and light text gives white.
    selectedContentAddedLineTextColor = selectedContentDeletedLineTextColor =
        text.lightnessF() < 0.5 ? Qt::black : Qt::white;
    lineNumberColumnTextColor = withAlpha(text, 0.5);
    lineNumberColumnBorderColor = withAlpha(text, 0.15);
    selectedLineNumberColumnBackgroundColor = palette.color(QPalette::Highlight);
    selectedLineNumberColumnTextColor = palette.color(QPalette::HighlightedText);
    highlightedLineNumberColumnBackgroundColor = withAlpha(palette.color(QPalette::Highlight), 0.25);
    highlightedLineNumberColumnTextColor = text;
    highlightedLineNumberColumnBorderColor = withAlpha(palette.color(QPalette::Highlight), 0.5);
    headerTextColor = text;
    chunkHeaderBackgroundColor = palette.color(QPalette::AlternateBase);
    chunkHeaderTextColor = palette.color(QPalette::PlaceholderText);
    computeDefaultParagraphStyle();
}

void VLDiffViewStyles::computeDefaultParagraphStyle()
{
    defaultParagraphStyle = QTextOption();
    defaultParagraphStyle.setWrapMode(QTextOption::WrapAnywhere);
    // A space 8 wide puts the tab stops 32 apart.
    defaultParagraphStyle.setTabStopDistance(4 *
                                             QFontMetricsF(defaultFont).horizontalAdvance(QLatin1Char(' ')));
}

void VLDiffViewStyles::applyColorsToView(QWidget& view) const
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, backgroundColor);
    palette.setColor(QPalette::WindowText, headerTextColor);
    palette.setColor(QPalette::Text, headerTextColor);
    view.setPalette(palette);
}
