#include "VLBlobText.h"

#include "GitOutputText.h"

namespace {

qsizetype columnsOfLine(const QString& line)
{
    qsizetype columns = 0;
    for (const QChar c : line)
        columns = c == QLatin1Char('\t') ? (columns / 8 + 1) * 8 : columns + 1;
    return columns;
}

} // namespace

bool VLBlobText::isBinary(const QByteArray& bytes)
{
    return bytes.left(BinaryCheckLength).contains('\0');
}

VLBlobText VLBlobText::textWithBytes(const QByteArray& bytes, bool showsWhole)
{
    VLBlobText text;
    text.m_byteCount = bytes.size();
    if (isBinary(bytes)) {
        text.m_isBinary = true;
        return text;
    }
    QByteArrayView shown = bytes;
    if (!showsWhole && shown.size() > ByteLimit) {
        shown = shown.first(ByteLimit);
        text.m_isTruncated = true;
    }
    // Lines are cut and decoded on the bytes, so that a bad sequence never swallows a line break;
    // a line that is not UTF-8 reads as Latin-1, as in the file's diff.
    qsizetype start = 0;
    while (start < shown.size()) {
        if (!showsWhole && text.m_lines.size() >= LineLimit) {
            text.m_isTruncated = true;
            break;
        }
        qsizetype end = shown.indexOf('\n', start);
        if (end < 0)
            end = shown.size();
        QByteArrayView line = shown.sliced(start, end - start);
        // A CR ends a CRLF only before a line feed: a file's last line may end in a CR of its own.
        if (end < shown.size() && line.endsWith('\r'))
            line.chop(1);
        text.m_lines.append(GitOutputText::decodedAsOne(line));
        text.m_columnCount = std::max(text.m_columnCount, columnsOfLine(text.m_lines.last()));
        start = end + 1;
    }
    return text;
}
