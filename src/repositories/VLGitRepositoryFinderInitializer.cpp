/*
 * Sets up the shared finder at launch and winds it down at quit. Initialising seeds the ignored
 * paths on the first run, connects the cache controller, configures the finder and registers two
 * observers, but leaves the first search to startSharedFinderIfEnabled. Both observers react
 * alike: stop, configure again from the stored paths, and start if the switch is on.
 */
#include "VLGitRepositoryFinderInitializer.h"

#include "UserDefaults.h"
#include "VLGitRepositoryCacheController.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderConfig.h"
#include "VLGitRepositoryFinderPathsManager.h"
#include "VLRepositoryFinderConfigurator.h"

#include <QDir>
#include <QStandardPaths>

bool VLGitRepositoryFinderInitializer::initialize(ErrorPtr*)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString initializedKey = QString::fromLatin1(VLUserDefaultsRepositoryFinderInitialized);
    // Seeding happens once, so a default folder later taken off the list does not return at the
    // next launch. The paths observer is registered further down, so this change does not restart
    // the finder through it.
    if (!defaults.boolForKey(initializedKey)) {
        VLGitRepositoryFinderPathsManager::sharedManager().addIgnoredFilePaths(
            makeDefaultExcludeDirectoryPathsInHomeFolder());
        defaults.setValue(initializedKey, true);
    }
    VLGitRepositoryFinder& finder = VLGitRepositoryFinder::sharedFinder();
    finder.setDelegate(VLGitRepositoryCacheController::sharedController());
    configureSharedFinder();
    m_pathsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryFinderPathsDidUpdateNotification), nullptr,
        [](const Notification&) {
            VLGitRepositoryFinder& shared = VLGitRepositoryFinder::sharedFinder();
            shared.stop();
            configureSharedFinder();
            startSharedFinderIfEnabled();
        });
    // The quick-open switch starts and stops the search at once.
    m_enabledObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsDidChangeNotification), nullptr,
        [](const Notification& notification) {
            // Changes of other defaults are ignored; without this test each of them would restart
            // the search.
            if (notification.userInfo.value(QString::fromLatin1(UserDefaultsChangedKeyKey)).toString() !=
                QLatin1String(VLUserDefaultsQuickOpenEnabled))
                return;
            VLGitRepositoryFinder& shared = VLGitRepositoryFinder::sharedFinder();
            // Stopping comes first for both positions of the switch: when it is off, the start
            // below does nothing and the finder stays stopped.
            shared.stop();
            configureSharedFinder();
            startSharedFinderIfEnabled();
        });
    return true;
}

void VLGitRepositoryFinderInitializer::uninitialize()
{
    // The observers go first, so that no change of paths or switch starts the finder again after
    // the stop. The delegate is cleared last, once the wait has let running work end.
    m_pathsObserver = {};
    m_enabledObserver = {};
    VLGitRepositoryFinder& finder = VLGitRepositoryFinder::sharedFinder();
    finder.stop();
    finder.waitUntilFinished();
    finder.setDelegate({});
}

void VLGitRepositoryFinderInitializer::startSharedFinderIfEnabled()
{
    if (UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsQuickOpenEnabled)))
        VLGitRepositoryFinder::sharedFinder().start();
}

QStringList VLGitRepositoryFinderInitializer::makeDefaultExcludeDirectoryPathsInHomeFolder()
{
    const QString home = QDir::homePath();
    QStringList paths;
    // A folder reported for two locations is listed once.
    for (const auto location : {QStandardPaths::MoviesLocation, QStandardPaths::MusicLocation,
                                QStandardPaths::PicturesLocation, QStandardPaths::DownloadLocation})
        for (const QString& path : QStandardPaths::standardLocations(location))
            // Without user folders configured a location may be the home folder itself.
            if (QDir(path).absolutePath() != home && !paths.contains(path))
                paths.append(path);
    // With the usual Linux data folder this gives "~/.local/share/Trash".
    paths.append(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                     .filePath(QStringLiteral("Trash")));
    paths.append(QDir(home).filePath(QStringLiteral("go")));
    return paths;
}

void VLGitRepositoryFinderInitializer::configureSharedFinder()
{
    VLRepositoryFinderConfigurator configurator(VLGitRepositoryFinder::sharedFinder(),
                                                VLGitRepositoryFinderConfig::defaultConfig());
    configurator.updateWithIgnorePaths(VLGitRepositoryFinderPathsManager::sharedManager().ignoredFilePaths());
}
