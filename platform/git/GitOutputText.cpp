#include "GitOutputText.h"

#include <QStringDecoder>

QString GitOutputText::decoded(QByteArrayView output)
{
    QString text;
    text.reserve(output.size());
    while (!output.isEmpty()) {
        const qsizetype end = output.indexOf('\n');
        const QByteArrayView line = end < 0 ? output : output.first(end + 1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decodedLine = decoder(line);
        text += decoder.hasError() ? QString::fromLatin1(line) : decodedLine;
        output = output.sliced(line.size());
    }
    return text;
}
