#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QTextOption>

#include <functional>

class QTextLayout;
class ZODivDiffChunk;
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

    // A line as shown: a line break inside it (CR, U+0085, U+2028, U+2029) and a byte-order mark as
    // a mark, its control picture where the font has one, else written as an escape (\r, \uFEFF), since a
    // picture the font lacks draws as an empty box; past 10,000 characters cut with a note of how many more
    // there are, and, shown from a later character, with a note of how many come before.
    struct ShownLine {
        struct Mark {
            qsizetype offset; // in the line's own text
            qsizetype start;  // in the shown text
            qsizetype length;
        };
        QString text;
        QList<Mark> marks;
        qsizetype from = 0;         // the first character of the line's own text shown
        qsizetype length = 0;       // how many of its characters are shown
        qsizetype prefixLength = 0; // of the note before them
        // Where the character at that offset of the line's own text is shown; an offset out of the
        // shown part goes to its nearer end.
        qsizetype shownOffset(qsizetype offset) const;
        // The other way round: the offset in the line's own text of a place in the shown text. A
        // place inside a mark goes to the start of its character, or past it with roundsUp; the
        // notes go to the nearer end of the shown part.
        qsizetype lineOffset(qsizetype shownOffset, bool roundsUp = false) const;
    };
    // With showsCarriageReturnEnding, the CR of a CRLF ending is shown as a mark too.
    ShownLine shownLine(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding,
                        qsizetype from = 0) const;
    // The lines of the chunk not shown from their first character, by index: a line past the limit
    // that differs from its paired line only after the limit starts shortly before the change, or
    // its removed and added versions would read the same.
    static QHash<qsizetype, qsizetype> shownStartsOfChunk(const ZODivDiffChunk& chunk);
    // Whether the line is shown as its content reads, without a mark or a cut: known without
    // looking at its characters.
    static bool isShownAsItIs(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding);
    // True when the chunk's changed lines end in CRLF and in LF alike: a line whose only change is
    // its ending would otherwise show the same text removed and added.
    static bool showsCarriageReturnEndings(const ZODivDiffChunk& chunk);
    // fontHasPicture tells whether the font in use can draw the given control picture.
    static ShownLine shownLine(const QString& content,
                               const std::function<bool(char16_t picture)>& fontHasPicture,
                               qsizetype from = 0);

    qreal lineHeight() const { return m_lineHeight; }
    // The height of the text laid out at that text width.
    qreal heightOfText(const QString& text, qreal width) const;
    // The height of the line as shown, laid out at that text width; a line of printable ASCII is
    // measured by counting, without looking at its characters.
    qreal heightOfLine(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding, qreal width,
                       qsizetype from = 0) const;
    // Whether heightOfLine counts rather than lays out.
    bool measuresByCounting(const ZODivDiffChunkLine& line, bool showsCarriageReturnEnding) const
    {
        return m_isFixedPitch && isShownAsItIs(line, showsCarriageReturnEnding);
    }
    // The height of the line were each of its characters one column wide: a guess, made without
    // laying the line out.
    qreal estimatedHeightOfLine(const ZODivDiffChunkLine& line, qreal width) const;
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
