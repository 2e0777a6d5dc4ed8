#include "VLGitMergeMarkerScanner.h"

namespace {

constexpr qsizetype MarkerLength = 7;
// The marker, its blank and the character after it.
constexpr qsizetype MatchLength = MarkerLength + 2;

} // namespace

void VLGitMergeMarkerScanner::addData(QByteArrayView data)
{
    if (!m_knowsEncoding) {
        m_start.append(data);
        if (m_start.size() < 2)
            return;
        m_knowsEncoding = true;
        m_isUtf16 = m_start.startsWith("\xff\xfe") || m_start.startsWith("\xfe\xff");
        if (m_isUtf16)
            m_decoder = QStringDecoder(QStringDecoder::Utf16);
        const QByteArray start = std::exchange(m_start, QByteArray());
        addData(start);
        return;
    }
    if (m_isUtf16) {
        scan(QString(m_decoder(data)).toUtf8());
        return;
    }
    if (m_isBinary || data.contains('\0')) {
        m_isBinary = true;
        return;
    }
    scan(data);
}

void VLGitMergeMarkerScanner::scan(QByteArrayView text)
{
    if (m_foundMarker)
        return;
    // git's opening, base (diff3 and zdiff3 styles) and closing markers each name their side: one left
    // behind where the others were removed still leaves the conflict unresolved.
    static const QByteArray markers[] = {QByteArray(MarkerLength, '<'), QByteArray(MarkerLength, '|'),
                                         QByteArray(MarkerLength, '>')};
    QByteArray joined = m_tail;
    joined.append(text);
    for (const QByteArray& marker : markers) {
        for (qsizetype index = joined.indexOf(marker); index >= 0;
             index = joined.indexOf(marker, index + 1)) {
            const qsizetype after = index + MarkerLength;
            if (after + 1 < joined.size() && joined.at(after) == ' ' && joined.at(after + 1) != '\n' &&
                joined.at(after + 1) != '\r') {
                m_foundMarker = true;
                return;
            }
        }
    }
    // A marker beginning in the last bytes may end in the next piece.
    m_tail = joined.right(MatchLength - 1);
}

bool VLGitMergeMarkerScanner::hasMarkers() const
{
    if (!m_knowsEncoding || m_isBinary)
        return false;
    return m_foundMarker && !(m_isUtf16 && m_decoder.hasError());
}
