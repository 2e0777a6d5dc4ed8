#include "GitOutputText.h"

#include <QStringDecoder>

QString GitOutputText::decoded(QByteArrayView output)
{
    QString text;
    text.reserve(output.size());
    while (!output.isEmpty()) {
        const qsizetype end = output.indexOf('\n');
        const QByteArrayView line = end < 0 ? output : output.first(end + 1);
        text += decodedAsOne(line);
        output = output.sliced(line.size());
    }
    return text;
}

QString GitOutputText::decodedAsOne(QByteArrayView bytes)
{
    // A byte-order mark is kept: dropped, a diff line that gained one read as it was before.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder(bytes);
    return decoder.hasError() ? QString::fromLatin1(bytes) : text;
}
