#include "VLUserNotificationController.h"

#include "Assert.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>

VLUserNotificationController& VLUserNotificationController::sharedController()
{
    static VLUserNotificationController controller;
    return controller;
}

void VLUserNotificationController::postUserNotificationWithTitle(const QString& title,
                                                                 const QString& subtitle,
                                                                 const QString& informativeText,
                                                                 const QVariantMap& userInfo)
{
    QStringList bodyLines;
    for (const QString& line : {subtitle, informativeText}) {
        if (!line.isEmpty())
            bodyLines << line.toHtmlEscaped();
    }
    QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("velto")}};
    const QString type = userInfo.value(QString::fromLatin1(VLUserNotificationTypeKey)).toString();
    if (!type.isEmpty())
        hints.insert(QStringLiteral("category"), QStringLiteral("x-velto.%1").arg(type));

    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    message << QStringLiteral("Velto") << uint(0) << QStringLiteral("velto") << title
            << bodyLines.join(QLatin1Char('\n')) << QStringList() << hints << int(-1);
    QDBusConnection::sessionBus().asyncCall(message);
}

void VLUserNotificationController::postCloneFinishedUserNotificationRemoteURL(const QUrl& remoteURL,
                                                                              const QUrl& repositoryURL,
                                                                              const QString& gitWarning)
{
    VL_PARAMETER_ASSERT(remoteURL.isValid(), "remoteURL");
    VL_PARAMETER_ASSERT(repositoryURL.isValid(), "repositoryURL");
    QString path = QDir::cleanPath(repositoryURL.toLocalFile());
    const QString home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    QString text = QCoreApplication::translate("VLUserNotificationController", "Cloned to “%1”.").arg(path);
    if (!gitWarning.isEmpty())
        text += QLatin1Char('\n') +
                QCoreApplication::translate("VLUserNotificationController", "Git warned: %1").arg(gitWarning);
    postUserNotificationWithTitle(
        QCoreApplication::translate("VLUserNotificationController", "Clone Finished"),
        remoteURL.toDisplayString(QUrl::RemoveUserInfo), text,
        {{QString::fromLatin1(VLUserNotificationTypeKey),
          QString::fromLatin1(VLCloneFinishedUserNotificationIdentifier)}});
}
