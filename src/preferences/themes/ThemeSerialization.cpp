/*
 * Turns themes into JSON text and file bytes back into themes. Text and bytes take the same path
 * through the decoder, so both meet the same size limit and checks.
 */
#include "ThemeSerialization.h"

#include "VLThemeFileLocations.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

QString ThemeSerialization::jsonStringFromTheme(const VLTheme& theme)
{
    const QJsonObject object = QJsonObject::fromVariantMap(theme.dictionaryRepresentation());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

VLThemePtr ThemeSerialization::themeFromJSONString(const QString& text)
{
    return themeFromFileData(text.toUtf8());
}

VLThemePtr ThemeSerialization::themeFromFileData(const QByteArray& data)
{
    if (data.size() > VLThemeFileLocations::MaximumThemeFileSize)
        return nullptr;
    // Malformed UTF-8 would otherwise turn into replacement characters and could end up in a name;
    // the decoder's error flag catches it.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return nullptr;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return nullptr;
    return VLTheme::fromDictionary(document.object().toVariantMap());
}

std::optional<QByteArray> ThemeSerialization::readThemeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > VLThemeFileLocations::MaximumThemeFileSize)
        return std::nullopt;
    // Asks for one byte more than allowed: a file that grew after the size check, or whose size is
    // not reported, then shows itself as too large instead of being cut off.
    const QByteArray data = file.read(VLThemeFileLocations::MaximumThemeFileSize + 1);
    if (data.size() > VLThemeFileLocations::MaximumThemeFileSize)
        return std::nullopt;
    return data;
}
