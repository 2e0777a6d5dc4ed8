/*
 * Reads gpgconf's program check, one line per program, into descriptions, and turns a description
 * into a map of named values.
 */
#include "VLGPGProgramDescription.h"

#include <QUrl>

QVariantMap VLGPGProgramDescription::dictionaryRepresentation() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("description"), programDescription},
            {QStringLiteral("path"), path},
            {QStringLiteral("available"), isAvailable},
            {QStringLiteral("configOK"), isConfigOK}};
}

QList<VLGPGProgramDescription>
VLGPGProgramDescription::programDescriptionsWithOutput(const QByteArray& output)
{
    QList<VLGPGProgramDescription> descriptions;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        // Skips the empty piece after the last newline and lines too short for the five fields
        // read below.
        if (fields.size() < 5 || fields.at(0).isEmpty())
            continue;
        // Unescaped after the split, so an escaped colon ("%3a") stays inside its field.
        const auto text = [&](int index) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(index)));
        };
        descriptions.append({text(0), text(1), text(2), fields.at(3) == "1", fields.at(4) == "1"});
    }
    return descriptions;
}
