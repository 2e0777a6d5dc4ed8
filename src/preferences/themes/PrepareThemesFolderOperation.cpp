#include "PrepareThemesFolderOperation.h"

#include "LoadThemeOperation.h"
#include "ThemeMigrationManager.h"
#include "VLLog.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "WriteThemeOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const std::pair<const char*, VLThemePtr (*)()> BuiltInThemes[] = {
    {VLDefaultLightThemeName,
     [] { return VLTheme::makeDefaultLightTheme(QString::fromLatin1(VLDefaultLightThemeName)); }},
    {VLDefaultDarkThemeName, [] { return VLTheme::makeDefaultDarkTheme(QString::fromLatin1(VLDefaultDarkThemeName)); }},
    {VLMonokaiThemeName, &VLTheme::makeMonokaiTheme},
    {VLSolarizedLightThemeName, &VLTheme::makeSolarizedLightTheme},
    {VLSolarizedDarkThemeName, &VLTheme::makeSolarizedDarkTheme},
    {VLTwilightThemeName, &VLTheme::makeTwilightTheme}};

VLThemePtr themeLoadedFromItsFile(const QList<VLThemePtr>& themes, const QString& name)
{
    const QString fileName = VLThemeFileLocations::themeFileName(name);
    const auto found = std::find_if(themes.cbegin(), themes.cend(), [&](const VLThemePtr& theme) {
        return theme->fileURL().fileName() == fileName;
    });
    return found == themes.cend() ? nullptr : *found;
}

// The default themes once drew their text at half strength, which reads as disabled or deleted: a
// default theme's file still holding exactly that colour takes the full one, and nothing else of it
// changes. A colour the user chose stays; a file that cannot be written stays as it was.
bool strengthenHalfStrengthText(const VLTheme& loaded)
{
    const VLColorInfo& text = loaded.textColor();
    const QString hex = text.hexValue().toUpper().remove(QLatin1Char('#'));
    const bool isDefault = loaded.name() == QLatin1String(VLDefaultLightThemeName) ||
                           loaded.name() == QLatin1String(VLDefaultDarkThemeName);
    if (!isDefault || text.alpha() != 0.5 ||
        (hex != QLatin1String("000000") && hex != QLatin1String("FFFFFF")))
        return false;
    VLTheme theme = loaded;
    theme.setTextColor(VLColorInfo(text.version(), VLTheme::DefaultTextAlpha, text.hexValue()));
    ErrorPtr error;
    if (WriteThemeOperation::writeThemeFile(loaded.fileURL().toLocalFile(), theme, &error))
        return true;
    VLLog::write(VLLog::Category::Default, error->localizedDescription());
    return false;
}

// A built-in's file that is missing, or that still reads as no current theme, is written anew
// (`written`); the unreadable one is kept beside it first. The theme is made only then: a built-in
// names the fixed-pitch family as it resolves, which loads that font, and a start shows no diff.
bool ensureBuiltInTheme(const QString& path, VLThemePtr (*makeTheme)(), bool& written, ErrorPtr* error)
{
    if (QFileInfo::exists(path)) {
        if (LoadThemeOperation::loadThemeFile(path))
            return true;
        const QString aside = path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        if (!QFile::rename(path, aside)) {
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("The unreadable theme file %1 could not be moved aside.").arg(path));
            return true;
        }
    }
    const VLThemePtr theme = makeTheme();
    // Made as the application quits, it names the generic family, which the file would keep: the
    // next start writes it.
    if (!VLTheme::resolvesFixedPitchFamily())
        return true;
    if (!WriteThemeOperation::writeThemeFile(path, *theme, error))
        return false;
    written = true;
    return true;
}

} // namespace

PrepareThemesFolderOperation::PrepareThemesFolderOperation(QUrl url)
    : LoadThemesOperation(std::move(url))
{
}

void PrepareThemesFolderOperation::execute()
{
    const QString folder = folderURL().toLocalFile();
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        QFile::remove(folder);
    QDir().mkpath(folder);
    ErrorPtr error;
    ThemeMigrationManager migration(folderURL());
    const bool migrated = migration.migrateThemes(&error);
    m_writtenFileCount = migration.writtenFileCount();
    if (!migrated)
        return finishWithError(error);

    // One read of the folder when every built-in reads back from its file, which is what a theme of
    // the folder's load is; the others are looked at, and written, one by one.
    LoadThemesOperation::execute();
    int writtenBuiltIns = 0;
    for (const auto& [name, makeTheme] : BuiltInThemes) {
        const QString builtInName = QString::fromLatin1(name);
        if (const VLThemePtr loaded = themeLoadedFromItsFile(themes(), builtInName)) {
            writtenBuiltIns += strengthenHalfStrengthText(*loaded) ? 1 : 0;
            continue;
        }
        const QString path = QDir(folder).filePath(VLThemeFileLocations::themeFileName(builtInName));
        bool written = false;
        if (!ensureBuiltInTheme(path, makeTheme, written, &error))
            return finishWithError(error);
        writtenBuiltIns += written ? 1 : 0;
    }
    m_writtenFileCount += writtenBuiltIns;
    if (writtenBuiltIns > 0)
        LoadThemesOperation::execute();
}
