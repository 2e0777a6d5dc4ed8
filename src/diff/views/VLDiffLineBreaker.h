#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextOption>

class QTextLayout;
class ZODivDiffChunkLine;

// The one line-breaking rule of diff text, shared by measuring and drawing. Lines of printable
// ASCII in a fixed-pitch font break every n columns and are measured by counting; only lines
// with other characters are laid out to be measured (VLFixedPitchFont says which fonts are
// fixed-pitch).
class VLDiffLineBreaker {
public:
    static constexpr qsizetype maximumLineLength = 10000;
    // Left and right of the text.
    static constexpr qreal horizontalInset = 4;

    VLDiffLineBreaker(const QFont& font, const QTextOption& option);

    // The line as shown: line breaks inside it as visible marks (one UTF-16 unit each, so ranges
    // stay), and past 10,000 characters cut with a note of how many more there are.
    static QString displayText(const ZODivDiffChunkLine& line);

    qreal lineHeight() const { return m_lineHeight; }
    // The height of the text laid out at that text width.
    qreal heightOfText(const QString& text, qreal width) const;
    // Lays out by the same rule, lines stacked from 0; answers the height.
    qreal layout(QTextLayout& layout, qreal width) const;

private:
    bool isMeasuredByColumns(const QString& text) const;
    int columnsPerLine(qreal width) const;

    QFont m_font;
    QTextOption m_option;
    QFontMetricsF m_metrics;
    bool m_isFixedPitch;
    qreal m_columnWidth;
    qreal m_lineHeight;
};
