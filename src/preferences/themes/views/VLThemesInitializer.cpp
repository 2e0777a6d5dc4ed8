#include "VLThemesInitializer.h"

#include "MainQueue.h"
#include "OperationQueue.h"
#include "PrepareThemesFolderOperation.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLLog.h"
#include "VLThemeController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTimer>

namespace {

// Each default names a theme the folder holds, else the default theme of its appearance; and what
// the preparation wrote is told, for a theme controller that loaded the folder before.
void settlePreparedFolder(const PrepareThemesFolderOperation& preparation)
{
    QSet<QString> names;
    for (const VLThemePtr& theme : preparation.themes())
        names.insert(theme->name());
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    for (const auto& [key, fallback] : {std::pair{VLUserDefaultsLightTheme, VLDefaultLightThemeName},
                                        std::pair{VLUserDefaultsDarkTheme, VLDefaultDarkThemeName}}) {
        const QString name = defaults.stringForKey(QString::fromLatin1(key));
        if (!name.isEmpty() && names.contains(name))
            continue;
        defaults.setValue(QString::fromLatin1(key), QString::fromLatin1(fallback));
    }
    if (preparation.writtenFileCount() > 0)
        ThemeQueue::postThemesDidChange();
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
    // Nothing before the first window's paint reads a theme: the folder is read and written on the
    // theme queue meanwhile, and the controller's load follows it there.
    const auto preparation = std::make_shared<PrepareThemesFolderOperation>(m_themesFolderURL);
    VLOperation::enqueueOperationOnQueue(ThemeQueue::queue(), preparation, [preparation](const ErrorPtr& error) {
        MainQueue::async([preparation, error] {
            if (error) {
                VLLog::write(VLLog::Category::Default, error->debugDescription());
                return;
            }
            settlePreparedFolder(*preparation);
            VLThemeController::sharedController();
        });
    });
    return true;
}

bool VLThemesInitializer::prepareThemesFolder(ErrorPtr* error)
{
    const auto preparation = std::make_shared<PrepareThemesFolderOperation>(m_themesFolderURL);
    if (!VLOperation::runOperationOnQueue(ThemeQueue::queue(), preparation, error))
        return false;
    settlePreparedFolder(*preparation);
    return true;
}
