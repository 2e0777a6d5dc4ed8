#include "VLWindowRestorationController.h"

#include "VLLog.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationController.h"
#include "VLViewReferenceManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char IdentifierKey[] = "identifier";
const char ViewReferenceURLKey[] = "viewReferenceURL";
const char VersionKey[] = "version";
const char WindowsKey[] = "windows";
constexpr int StateVersion = 1;
// Far more than any real state; a bigger file is not ours.
constexpr qint64 MaximumStateFileSize = 1 << 20;
constexpr qsizetype MaximumRestoredWindows = 32;

} // namespace

QString VLWindowRestorationController::windowStateFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("WindowState.json"));
}

bool VLWindowRestorationController::saveWindowState(const QString& filePath)
{
    QJsonArray windows;
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        const QUrl URL = controller->navigationController()->navigationURL();
        if (!controller->window()->isVisible() || URL.isEmpty())
            continue;
        windows.append(
            QJsonObject{{QString::fromLatin1(IdentifierKey), QString::fromLatin1(VLMainWindowIdentifier)},
                        {QString::fromLatin1(ViewReferenceURLKey), URL.toString(QUrl::FullyEncoded)}});
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QString::fromLatin1(VersionKey), StateVersion},
                                         {QString::fromLatin1(WindowsKey), windows}})
                   .toJson(QJsonDocument::Compact));
    return file.commit();
}

int VLWindowRestorationController::restoreWindows(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumStateFileSize)
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaximumStateFileSize));
    const QJsonObject root = document.object();
    if (root.value(QString::fromLatin1(VersionKey)).toInt() != StateVersion)
        return 0;
    int restored = 0;
    for (const QJsonValue& entry : root.value(QString::fromLatin1(WindowsKey)).toArray()) {
        if (restored >= MaximumRestoredWindows)
            break;
        const QJsonObject window = entry.toObject();
        restoreWindowWithIdentifier(window.value(QString::fromLatin1(IdentifierKey)).toString(),
                                    window.toVariantMap(), [&restored](QWidget* restoredWindow) {
                                        if (!restoredWindow)
                                            return;
                                        restoredWindow->show();
                                        ++restored;
                                    });
    }
    return restored;
}

void VLWindowRestorationController::restoreWindowWithIdentifier(const QString& identifier,
                                                                const QVariantMap& state,
                                                                const CompletionHandler& completionHandler)
{
    const QVariant value = state.value(QString::fromLatin1(ViewReferenceURLKey));
    // Only a path-only URL is a view reference.
    const QUrl URL = value.typeId() == QMetaType::QString ? QUrl(value.toString(), QUrl::StrictMode) : QUrl();
    QWidget* window = nullptr;
    if (URL.isValid() && !URL.isEmpty() && URL.scheme().isEmpty() && URL.host().isEmpty() &&
        identifier == QLatin1String(VLMainWindowIdentifier)) {
        VLLog::write(VLLog::Category::Default, QStringLiteral("Restoring window with identifier “%1”: %2")
                                                   .arg(identifier, URL.toString(QUrl::FullyEncoded)));
        auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        controller->showViewForViewReferenceURL(URL);
        window = controller->window();
    }
    // Pending(remotes): the activity window restores its view once it exists.
    if (completionHandler)
        completionHandler(window);
}
