#include "ZODivDiffChunkLine.h"

#include "GitOutputText.h"

#include <algorithm>

ZODivDiffChunkLine::ZODivDiffChunkLine(ZODivDiffChunkLineType type, const QByteArray& rawContent,
                                       QList<qint64> lineNumbers, bool endsInLineFeed)
    : m_type(type)
    , m_endsInCRLF(endsInLineFeed && rawContent.endsWith('\r'))
    , m_rawContent(rawContent)
    , m_lineNumbers(std::move(lineNumbers))
{
    const QByteArrayView shown = QByteArrayView(rawContent).chopped(m_endsInCRLF ? 1 : 0);
    m_isPrintableASCII =
        std::all_of(shown.begin(), shown.end(), [](char byte) { return byte >= 0x20 && byte <= 0x7e; });
    // A file that is not UTF-8 is most often Latin-1: "café", not a replacement character.
    m_content = GitOutputText::decodedAsOne(shown);
}
