#include "VLDiffViewStyles.h"

#include "VLViewStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPalette>

namespace {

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
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    applyTheme(font, text, palette.color(QPalette::Base),
               isDark ? QColor(46, 160, 67, 70) : QColor(172, 242, 189, 160),
               isDark ? QColor(248, 81, 73, 70) : QColor(253, 184, 192, 160));
    selectedLineNumberColumnBackgroundColor = palette.color(QPalette::Highlight);
    selectedLineNumberColumnTextColor = palette.color(QPalette::HighlightedText);
    highlightedLineNumberColumnBackgroundColor = withAlpha(palette.color(QPalette::Highlight), 0.25);
    highlightedLineNumberColumnTextColor = text;
    highlightedLineNumberColumnBorderColor = withAlpha(palette.color(QPalette::Highlight), 0.5);
    headerTextColor = text;
    chunkHeaderBackgroundColor = palette.color(QPalette::AlternateBase);
    chunkHeaderTextColor = palette.color(QPalette::PlaceholderText);
}

void VLDiffViewStyles::applyTheme(const QFont& font, const QColor& textColor, const QColor& background,
                                  const QColor& addedColor, const QColor& deletedColor)
{
    defaultFont = QFontInfo(font).exactMatch() ? font : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    defaultTextColor = contentTextColor = textColor;
    lightContentTextColor = withAlpha(textColor, 0.45);
    backgroundColor = background;
    contentBackgroundColor = lineNumberColumnBackgroundColor = Qt::transparent;
    contentAddedLineBackgroundColor = addedColor;
    contentDeletedLineBackgroundColor = deletedColor;
    contentAddedLineBorderColor = withAlpha(addedColor, addedColor.alphaF() + 0.25);
    contentDeletedLineBorderColor = withAlpha(deletedColor, deletedColor.alphaF() + 0.25);
    const bool isDarkText = textColor.lightnessF() < 0.5;
    selectedContentAddedLineTextColor = selectedContentDeletedLineTextColor =
        isDarkText ? Qt::black : Qt::white;
    lineNumberColumnTextColor = withAlpha(textColor, 0.5);
    lineNumberColumnBorderColor = withAlpha(textColor, 0.15);
    computeDefaultParagraphStyle();
}

void VLDiffViewStyles::computeDefaultParagraphStyle()
{
    defaultParagraphStyle = QTextOption();
    defaultParagraphStyle.setWrapMode(QTextOption::WrapAnywhere);
    defaultParagraphStyle.setTabStopDistance(4 *
                                             QFontMetricsF(defaultFont).horizontalAdvance(QLatin1Char(' ')));
}
