#include "ZODivDiffChunkLine.h"

ZODivDiffChunkLine::ZODivDiffChunkLine(ZODivDiffChunkLineType type, const QByteArray& rawContent,
                                       QList<qint64> lineNumbers)
    : m_type(type)
    , m_rawContent(rawContent)
    , m_lineNumbers(std::move(lineNumbers))
{
    const bool endsInCR = rawContent.endsWith('\r');
    m_content = QString::fromUtf8(rawContent.constData(), rawContent.size() - (endsInCR ? 1 : 0));
}
