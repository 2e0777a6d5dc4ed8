#include "MainQueuePump.h"
#include "VLUserNotificationController.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's notification service.
class NotificationService : public QDBusVirtualObject {
public:
    struct Received {
        QString appName;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Received> received;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList arguments = message.arguments();
        if (message.member() != QLatin1String("Notify") || arguments.size() != 8)
            return false;
        received.append({arguments[0].toString(), arguments[3].toString(), arguments[4].toString(),
                         qdbus_cast<QVariantMap>(arguments[6])});
        connection.send(message.createReply(QVariant::fromValue(uint(received.size()))));
        return true;
    }
};

constexpr char InnerRunVariable[] = "VELTO_NOTIFICATION_TEST_BUS";

} // namespace

// Runs the test below on a private session bus of its own.
TEST(VLUserNotificationController, notificationsReachTheSessionsNotificationService)
{
    const QString dbusRunSession = QStandardPaths::findExecutable("dbus-run-session");
    if (dbusRunSession.isEmpty())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(InnerRunVariable, "1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(dbusRunSession, {"--", QCoreApplication::applicationFilePath(),
                                   "--gtest_filter=VLUserNotificationControllerOnPrivateBus.*"});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

TEST(VLUserNotificationControllerOnPrivateBus, postsTitleSubtitleTextAndType)
{
    if (!qEnvironmentVariableIsSet(InnerRunVariable))
        GTEST_SKIP() << "runs inside its own session bus only";
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    NotificationService service;
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/Notifications", &service));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));

    auto& controller = VLUserNotificationController::sharedController();
    controller.postUserNotificationWithTitle("Fetched", "origin <main>");
    controller.postCloneFinishedUserNotificationRemoteURL(
        QUrl("https://user:secret@example.com/team/project.git"),
        QUrl::fromLocalFile(QDir::homePath() + "/src/project"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return service.received.size() == 2; }, 30000));

    EXPECT_EQ(service.received[0].appName, "Velto");
    EXPECT_EQ(service.received[0].summary, "Fetched");
    EXPECT_EQ(service.received[0].body, "origin &lt;main&gt;");
    EXPECT_EQ(service.received[1].summary, "Clone Finished");
    EXPECT_EQ(service.received[1].body, "https://example.com/team/project.git\nCloned to “~/src/project”.");
    EXPECT_EQ(service.received[1].hints.value("category").toString(),
              "x-velto.VLCloneFinishedUserNotificationIdentifier");
}
