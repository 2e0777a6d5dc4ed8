/*
 * Steps through grapheme boundaries to convert or count characters, with one pass over the text
 * per call.
 */
#include "StringRangeConverter.h"

#include <QTextBoundaryFinder>

StringDiff::Range StringRangeConverter::convertToUTF16WithRange(const StringDiff::Range& range,
                                                                const QString& string)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    qsizetype position = 0;
    // For "e" with a combining accent, then "x", the range {1, 1} becomes {2, 1}: the first
    // character takes two units.
    for (qsizetype i = 0; i < range.location && position >= 0; ++i)
        position = finder.toNextBoundary();
    const qsizetype start = qMax<qsizetype>(position, 0);
    for (qsizetype i = 0; i < range.length && position >= 0; ++i)
        position = finder.toNextBoundary();
    // Running past the last boundary ends the range at the text's end.
    const qsizetype end = position < 0 ? string.size() : position;
    return {start, end - start};
}

qsizetype StringRangeConverter::numberOfCharacters(const QString& string)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}
