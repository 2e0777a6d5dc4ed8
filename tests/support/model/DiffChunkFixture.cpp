/*
 * Turns prefixed text lines into a diff chunk, deriving line types, line numbers and both ranges
 * from each line's first character.
 */
#include "DiffChunkFixture.h"

#include "ZODivDiffChunk.h"

ZODivDiffChunk diffChunkWithLines(const QList<QByteArray>& lines, qint64 firstNumber)
{
    QList<ZODivDiffChunkLine> chunkLines;
    qint64 oldNumber = firstNumber;
    qint64 newNumber = firstNumber;
    QByteArray raw = "@@ -1 +1 @@\n";
    for (const QByteArray& line : lines) {
        raw += line + '\n';
        const QByteArray text = line.mid(1);
        // Every line needs at least its prefix character, even an empty context line.
        switch (line[0]) {
        case '-':
            chunkLines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::Deleted, text, {oldNumber++, 0}));
            break;
        case '+':
            chunkLines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::Added, text, {0, newNumber++}));
            break;
        // This marker is no line of either side, so neither counter moves.
        case '\\':
            chunkLines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::NoNewlineAtEndOfFile, text, {0, 0}));
            break;
        default:
            chunkLines.append(
                ZODivDiffChunkLine(ZODivDiffChunkLineType::Context, text, {oldNumber++, newNumber++}));
        }
    }
    // Counts are how far each counter moved: " a", "-b", "-c", "+d" from 10 give 3 old and 2 new.
    return ZODivDiffChunk(raw,
                          {{firstNumber, oldNumber - firstNumber}, {firstNumber, newNumber - firstNumber}},
                          chunkLines, false);
}
