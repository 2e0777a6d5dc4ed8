#include "FakeNotificationService.h"
#include "MainQueuePump.h"
#include "PrivateSessionBus.h"
#include "VLUserNotificationController.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

TEST(VLUserNotificationController, notificationsReachTheSessionsNotificationService)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(
        QStringLiteral("VLUserNotificationControllerOnPrivateBus.*"), &output))
        << output.constData();
}

TEST(VLUserNotificationControllerOnPrivateBus, postsTitleSubtitleTextAndType)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService service;
    ASSERT_TRUE(service.registerOnSessionBus());

    auto& controller = VLUserNotificationController::sharedController();
    controller.postUserNotificationWithTitle("Fetched", "origin <main>");
    controller.postCloneFinishedUserNotificationRemoteURL(
        QUrl("https://user:secret@example.com/team/project.git"),
        QUrl::fromLocalFile(QDir::homePath() + "/src/project"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return service.received().size() == 2; }, 30000));

    const auto& received = service.received();
    EXPECT_EQ(received[0].appName, "Velto");
    EXPECT_EQ(received[0].summary, "Fetched");
    EXPECT_EQ(received[0].body, "origin &lt;main&gt;");
    EXPECT_EQ(received[1].summary, "Clone Finished");
    EXPECT_EQ(received[1].body, "https://example.com/team/project.git\nCloned to “~/src/project”.");
    EXPECT_EQ(received[1].hints.value("category").toString(),
              "x-velto.VLCloneFinishedUserNotificationIdentifier");
}
