/*
 * Finds theme files of older formats, reads them into themes with the reader that fits their
 * "versionKey", and writes each under the name of its theme. The migration first collects the
 * dictionaries of the whole folder, then makes two passes over them, one per reader. The
 * single-file conversion picks its readers by the same tests but writes nothing.
 */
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

namespace {

// A dictionary of an older format: current files carry a "version" above 3.
std::optional<QVariantMap> olderDictionary(const QString& path)
{
    const std::optional<QByteArray> data = ThemeSerialization::readThemeFile(path);
    if (!data)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    if (!document.isObject())
        return std::nullopt;
    const QVariantMap dictionary = document.object().toVariantMap();
    // Two different members are involved: "version" here rules out current files, while
    // "versionKey" below picks the reader. A file without an integer "version" is kept as a
    // candidate, and the readers refuse it if its members do not fit.
    const std::optional<qint64> version = ThemeDictionaryKeys::integerValue(dictionary.value("version"));
    if (version && *version > 3)
        return std::nullopt;
    return dictionary;
}

// Versions 1 and 2 (or none said) are read with their colour components, version 3 (or none said)
// with its hex colours.
bool isForVersion1Reader(const QVariantMap& dictionary)
{
    // A "versionKey" that is no integer counts as none said, so such a dictionary passes both this
    // test and the next.
    const std::optional<qint64> versionKey =
        ThemeDictionaryKeys::integerValue(dictionary.value("versionKey"));
    return !versionKey || *versionKey <= 2;
}

bool isForVersion3Reader(const QVariantMap& dictionary)
{
    const std::optional<qint64> versionKey =
        ThemeDictionaryKeys::integerValue(dictionary.value("versionKey"));
    return !versionKey || *versionKey == 3;
}

} // namespace

ThemeMigrationManager::ThemeMigrationManager(QUrl themesFolderURL)
    : m_themesFolderURL(std::move(themesFolderURL))
{
}

bool ThemeMigrationManager::migrateThemes(ErrorPtr* error)
{
    m_writtenFileCount = 0;
    const QDir folder(m_themesFolderURL.toLocalFile());
    // Contents are read before the first write, because a converted theme may go to the path of
    // one of these very files.
    QList<QVariantMap> dictionaries;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (const std::optional<QVariantMap> dictionary = olderDictionary(info.absoluteFilePath()))
            dictionaries.append(*dictionary);
    // False means a failed write and ends the migration; a theme that is null, has an unusable
    // name or is already there gives true and is passed over.
    const auto write = [&](const VLThemePtr& theme) {
        if (!theme || !VLThemeFileLocations::isValidThemeName(theme->name()))
            return true;
        const QString path = folder.filePath(VLThemeFileLocations::themeFileName(theme->name()));
        const std::optional<QByteArray> existing = ThemeSerialization::readThemeFile(path);
        // Only a file that decodes as a current theme is kept; any other content at this path is
        // written over. Of two older files with one theme name, the first converted therefore
        // stays.
        if (existing && ThemeSerialization::themeFromFileData(*existing))
            return true;
        if (!WriteThemeOperation::writeThemeFile(path, *theme, error))
            return false;
        ++m_writtenFileCount;
        return true;
    };
    // This pass goes first: if files of "versionKey" 2 and 3 both hold a theme “Night”, the one of
    // version 2 is written and the second pass finds it in place.
    for (const QVariantMap& dictionary : dictionaries)
        if (isForVersion1Reader(dictionary) && !write(ThemeReaderV01::themeFromDictionary(dictionary)))
            return false;
    for (const QVariantMap& dictionary : dictionaries)
        if (isForVersion3Reader(dictionary) && !write(ThemeReaderV3::themeFromDictionary(dictionary)))
            return false;
    return true;
}

VLThemePtr ThemeMigrationManager::themeFromOlderFile(const QString& path)
{
    const std::optional<QVariantMap> dictionary = olderDictionary(path);
    if (!dictionary)
        return nullptr;
    VLThemePtr theme;
    if (isForVersion1Reader(*dictionary))
        theme = ThemeReaderV01::themeFromDictionary(*dictionary);
    // Reached by a dictionary of version 3, or by one without a version whose colours the first
    // reader refused.
    if (!theme && isForVersion3Reader(*dictionary))
        theme = ThemeReaderV3::themeFromDictionary(*dictionary);
    if (!theme || !VLThemeFileLocations::isValidThemeName(theme->name()))
        return nullptr;
    return theme;
}
