#include "VLThemesInitializer.h"

#include "LoadThemesOperation.h"
#include "OperationQueue.h"
#include "ThemeMigrationManager.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLLog.h"
#include "VLTheme.h"
#include "VLThemeController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace {

QString themeFilePath(const QUrl& folder, const QString& name)
{
    return QDir(folder.toLocalFile()).filePath(VLThemeFileLocations::themeFileName(name));
}

// A built-in's file that is missing, or that still reads as no current theme, is written anew
// (`written`); the unreadable one is kept beside it first. The theme is made only then: a built-in
// names the fixed-pitch family as it resolves, which loads that font, and a start shows no diff.
bool ensureBuiltInTheme(const QUrl& folder, const QString& name, VLThemePtr (*makeTheme)(), bool& written,
                        ErrorPtr* error)
{
    const QString path = themeFilePath(folder, name);
    const QUrl url = QUrl::fromLocalFile(path);
    if (QFileInfo::exists(path)) {
        ErrorPtr loadError;
        if (ThemeQueue::loadThemeAndWait(url, &loadError))
            return true;
        const QString aside = path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        if (!QFile::rename(path, aside)) {
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("The unreadable theme file %1 could not be moved aside.").arg(path));
            return true;
        }
    }
    if (!ThemeQueue::writeThemeAndWait(*makeTheme(), url, error))
        return false;
    written = true;
    return true;
}

// The folder's themes, read on the theme queue.
std::shared_ptr<LoadThemesOperation> loadThemesFolder(const QUrl& folder, ErrorPtr* error)
{
    const auto load = std::make_shared<LoadThemesOperation>(folder);
    if (!VLOperation::runOperationOnQueue(ThemeQueue::queue(), load, error))
        return nullptr;
    return load;
}

bool isLoadedFromItsFile(const LoadThemesOperation& load, const QString& name)
{
    const QString fileName = VLThemeFileLocations::themeFileName(name);
    return std::any_of(load.themes().cbegin(), load.themes().cend(),
                       [&](const VLThemePtr& theme) { return theme->fileURL().fileName() == fileName; });
}

// The desktop's default application for theme files, set only while none is chosen, so that a
// start writes nothing it need not and a user's own choice stays. Off the main thread: xdg-mime
// is a script. Once the first window has had time to show: the script's forty-odd processes would
// otherwise contend with it.
void registerAsDefaultHandlerIfNone()
{
    constexpr int StartDelayMilliseconds = 10000;
    QTimer::singleShot(StartDelayMilliseconds, qApp, [] {
        static const std::unique_ptr<OperationQueue> queue =
            OperationQueue::serialQueue(QStringLiteral("com.kadrano.Velto.ThemeHandlerQueue"));
        queue->performBlock([] {
            const auto xdgMime = [](const QStringList& arguments) {
                QProcess process;
                process.start(QStringLiteral("xdg-mime"), arguments);
                if (!process.waitForFinished(10000) || process.exitCode() != 0)
                    return QString();
                return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
            };
            const QString type = QString::fromLatin1(VLThemeFileMIMEType);
            if (xdgMime({QStringLiteral("query"), QStringLiteral("default"), type}).isEmpty())
                xdgMime({QStringLiteral("default"), QStringLiteral("velto.desktop"), type});
        });
    });
}

} // namespace

VLThemesInitializer::VLThemesInitializer()
    : VLThemesInitializer(VLThemeFileLocations::themesFolderURL())
{
}

VLThemesInitializer::VLThemesInitializer(QUrl themesFolderURL)
    : m_themesFolderURL(std::move(themesFolderURL))
{
}

bool VLThemesInitializer::initialize(ErrorPtr*)
{
    registerAsDefaultHandlerIfNone();
    ErrorPtr error;
    if (prepareThemesFolder(&error))
        VLThemeController::sharedController();
    else if (error)
        VLLog::write(VLLog::Category::Default, error->debugDescription());
    return true;
}

bool VLThemesInitializer::prepareThemesFolder(ErrorPtr* error)
{
    const QString folder = m_themesFolderURL.toLocalFile();
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        QFile::remove(folder);
    QDir().mkpath(folder);
    // Old files are converted before the built-ins are judged, so that an old file of a built-in's
    // name is converted rather than written over.
    if (!ThemeMigrationManager(m_themesFolderURL).migrateThemes(error))
        return false;

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const std::pair<const char*, VLThemePtr (*)()> builtIns[] = {
        {VLDefaultLightThemeName,
         [] { return VLTheme::makeDefaultLightTheme(QString::fromLatin1(VLDefaultLightThemeName)); }},
        {VLDefaultDarkThemeName,
         [] { return VLTheme::makeDefaultDarkTheme(QString::fromLatin1(VLDefaultDarkThemeName)); }},
        {VLMonokaiThemeName, &VLTheme::makeMonokaiTheme},
        {VLSolarizedLightThemeName, &VLTheme::makeSolarizedLightTheme},
        {VLSolarizedDarkThemeName, &VLTheme::makeSolarizedDarkTheme},
        {VLTwilightThemeName, &VLTheme::makeTwilightTheme}};
    // A start waits for the theme queue once when every built-in reads back from its file, which
    // is what a theme of the folder's load is; the others are looked at, and written, one by one.
    std::shared_ptr<LoadThemesOperation> load = loadThemesFolder(m_themesFolderURL, error);
    if (!load)
        return false;
    bool written = false;
    for (const auto& [name, makeTheme] : builtIns) {
        const QString builtInName = QString::fromLatin1(name);
        if (!isLoadedFromItsFile(*load, builtInName) &&
            !ensureBuiltInTheme(m_themesFolderURL, builtInName, makeTheme, written, error))
            return false;
    }
    if (written && !(load = loadThemesFolder(m_themesFolderURL, error)))
        return false;

    // Each default names a theme the folder holds, else the default theme of its appearance.
    QSet<QString> names;
    for (const VLThemePtr& theme : load->themes())
        names.insert(theme->name());
    for (const auto& [key, fallback] : {std::pair{VLUserDefaultsLightTheme, VLDefaultLightThemeName},
                                        std::pair{VLUserDefaultsDarkTheme, VLDefaultDarkThemeName}}) {
        const QString name = defaults.stringForKey(QString::fromLatin1(key));
        if (!name.isEmpty() && names.contains(name))
            continue;
        defaults.setValue(QString::fromLatin1(key), QString::fromLatin1(fallback));
    }
    return true;
}
