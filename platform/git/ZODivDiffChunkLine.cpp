#include "ZODivDiffChunkLine.h"

#include "GitOutputText.h"

ZODivDiffChunkLine::ZODivDiffChunkLine(ZODivDiffChunkLineType type, const QByteArray& rawContent,
                                       QList<qint64> lineNumbers)
    : m_type(type)
    , m_rawContent(rawContent)
    , m_lineNumbers(std::move(lineNumbers))
{
    const bool endsInCR = rawContent.endsWith('\r');
    // A file that is not UTF-8 is most often Latin-1: "café", not a replacement character.
    m_content = GitOutputText::decodedAsOne(QByteArrayView(rawContent).chopped(endsInCR ? 1 : 0));
}
