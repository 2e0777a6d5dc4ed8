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

namespace {

QString themeFilePath(const QUrl& folder, const QString& name)
{
    return QDir(folder.toLocalFile()).filePath(VLThemeFileLocations::themeFileName(name));
}

// A built-in's file that is missing, or that still reads as no current theme, is written anew;
// the unreadable one is kept beside it first. The theme is made only then: a built-in names the
// fixed-pitch family as it resolves, which loads that font, and a start shows no diff.
bool ensureBuiltInTheme(const QUrl& folder, const QString& name, VLThemePtr (*makeTheme)(), ErrorPtr* error)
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
    return ThemeQueue::writeThemeAndWait(*makeTheme(), url, error);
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
    for (const auto& [name, makeTheme] : builtIns)
        if (!ensureBuiltInTheme(m_themesFolderURL, QString::fromLatin1(name), makeTheme, error))
            return false;

    // Each default names a theme the folder holds, else the default theme of its appearance.
    const auto load = std::make_shared<LoadThemesOperation>(m_themesFolderURL);
    if (!VLOperation::runOperationOnQueue(ThemeQueue::queue(), load, error))
        return false;
    QSet<QString> names;
    for (const VLThemePtr& theme : load->themes())
        names.insert(theme->name());
    bool changed = false;
    for (const auto& [key, fallback] : {std::pair{VLUserDefaultsLightTheme, VLDefaultLightThemeName},
                                        std::pair{VLUserDefaultsDarkTheme, VLDefaultDarkThemeName}}) {
        const QString name = defaults.stringForKey(QString::fromLatin1(key));
        if (!name.isEmpty() && names.contains(name))
            continue;
        defaults.setValue(QString::fromLatin1(key), QString::fromLatin1(fallback));
        changed = true;
    }
    if (changed)
        defaults.synchronize();
    return true;
}
