#include "ThemeMigrationManager.h"

#include "ThemeDictionaryKeys.h"
#include "ThemeReaderV01.h"
#include "ThemeReaderV3.h"
#include "ThemeSerialization.h"
#include "VLThemeFileLocations.h"
#include "WriteThemeOperation.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

ThemeMigrationManager::ThemeMigrationManager(QUrl themesFolderURL)
    : m_themesFolderURL(std::move(themesFolderURL))
{
}

bool ThemeMigrationManager::migrateThemes(ErrorPtr* error)
{
    m_writtenFileCount = 0;
    const QDir folder(m_themesFolderURL.toLocalFile());
    QList<QVariantMap> dictionaries;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const std::optional<QByteArray> data = ThemeSerialization::readThemeFile(info.absoluteFilePath());
        if (!data)
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(*data);
        if (!document.isObject())
            continue;
        const QVariantMap dictionary = document.object().toVariantMap();
        const std::optional<qint64> version = ThemeDictionaryKeys::integerValue(dictionary.value("version"));
        if (version && *version > 3)
            continue;
        dictionaries.append(dictionary);
    }
    const auto write = [&](const VLThemePtr& theme) {
        if (!theme || !VLThemeFileLocations::isValidThemeName(theme->name()))
            return true;
        const QString path = folder.filePath(VLThemeFileLocations::themeFileName(theme->name()));
        const std::optional<QByteArray> existing = ThemeSerialization::readThemeFile(path);
        if (existing && ThemeSerialization::themeFromFileData(*existing))
            return true;
        if (!WriteThemeOperation::writeThemeFile(path, *theme, error))
            return false;
        ++m_writtenFileCount;
        return true;
    };
    for (const QVariantMap& dictionary : dictionaries) {
        const std::optional<qint64> versionKey =
            ThemeDictionaryKeys::integerValue(dictionary.value("versionKey"));
        if ((!versionKey || *versionKey <= 2) && !write(ThemeReaderV01::themeFromDictionary(dictionary)))
            return false;
    }
    for (const QVariantMap& dictionary : dictionaries) {
        const std::optional<qint64> versionKey =
            ThemeDictionaryKeys::integerValue(dictionary.value("versionKey"));
        if ((!versionKey || *versionKey == 3) && !write(ThemeReaderV3::themeFromDictionary(dictionary)))
            return false;
    }
    return true;
}
