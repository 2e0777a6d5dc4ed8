#include "VLAppleEventController.h"
#include "VLAppleEventInitializer.h"
#include "VLAppleEventManager.h"
#include "VLCloneRepoAppleEventURLHandler.h"
#include "VLServiceNotificationManager.h"
#include "VLVeltoServiceAccountAuthorizationAppleEventURLHandler.h"
#include "VLVeltoShowBookmarksAppleEventURLHandler.h"
#include "VLVeltoShowRepositoryAppleEventURLHandler.h"
#include "VLVeltoShowServicesAppleEventURLHandler.h"

#include <gtest/gtest.h>

TEST(VLCloneRepoAppleEventURLHandler, turnsOpenRepoLinksOfNetworkRemotesIntoCloneEvents)
{
    struct Case {
        const char* url;
        const char* expectedRemote; // nullptr: no event
    };
    const QList<Case> cases{
        {"gitvelto://openRepo/https://example.com/team/project.git", "https://example.com/team/project.git"},
        {"x-github-client://openRepo/https://github.com/team/project", "https://github.com/team/project"},
        {"github-mac://openRepo/https://github.com/team/project", "https://github.com/team/project"},
        {"GITVELTO://OPENREPO/ssh://git@example.com/project.git", "ssh://git@example.com/project.git"},
        {"gitvelto://openRepo/ext::sh -c touch% /tmp/pwned", nullptr},
        {"gitvelto://openRepo/file:///etc", nullptr},
        {"gitvelto://openRepo//home/user/project", nullptr},
        {"gitvelto://openRepo/", nullptr},
        {"gitvelto://services", nullptr},
        {"https://openRepo/https://example.com/project.git", nullptr},
        {"gitvelto://cloneRepo?cloneUrl=https%3A%2F%2Fexample.com%2Fteam%2Fa%20b.git",
         "https://example.com/team/a b.git"},
        {"gitvelto://cloneRepo?cloneUrl=git%3A%2F%2Fexample.com%2Fproject", "git://example.com/project"},
        {"gitvelto://cloneRepo?cloneUrl=ext%3A%3Ash%20-c%20touch%20%2Ftmp%2Fpwned", nullptr},
        {"gitvelto://cloneRepo?cloneUrl=file%3A%2F%2F%2Fetc", nullptr},
        {"gitvelto://cloneRepo?cloneUrl=-uhttps%3A%2F%2Fexample.com%2Fapp", nullptr},
        {"gitvelto://cloneRepo?cloneUrl=git%40example.com%3Ateam%2Fapp.git", nullptr},
        {"gitvelto://cloneRepo?url=https%3A%2F%2Fexample.com%2Fapp", nullptr},
        {"gitvelto://otherHost?cloneUrl=https%3A%2F%2Fexample.com%2Fapp", nullptr},
        {"x-github-client://cloneRepo?cloneUrl=https%3A%2F%2Fexample.com%2Fapp", nullptr},
    };
    const VLCloneRepoAppleEventURLHandler handler;
    for (const Case& c : cases) {
        const auto event = handler.eventFromURL(QUrl(QString::fromUtf8(c.url)));
        if (!c.expectedRemote) {
            EXPECT_FALSE(event) << c.url;
            continue;
        }
        ASSERT_TRUE(event) << c.url;
        EXPECT_EQ(event->action(), qint64(VLAppleEventAction::OpenRepository));
        EXPECT_EQ(event->arguments(), QStringList{QString::fromUtf8(c.expectedRemote)});
    }
}

TEST(VLAppleEventController, dispatchesURLsThroughTheFirstHandlerAndMakesURLsOfEvents)
{
    auto& manager = VLAppleEventManager::sharedManager();
    auto& controller = VLAppleEventController::sharedController();
    manager.removeAllAppleEventURLHandlers();
    controller.removeAllActionHandlers();
    manager.addAppleEventURLHandler(std::make_shared<VLCloneRepoAppleEventURLHandler>());
    QStringList received;
    controller.setHandlerForEventAction(qint64(VLAppleEventAction::OpenRepository),
                                        [&](const VLAppleEvent& event) { received << event.arguments(); });

    const auto url = controller.eventURLForAction(qint64(VLAppleEventAction::OpenRepository),
                                                  {"https://example.com/a b.git"});
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "gitvelto");
    EXPECT_TRUE(controller.handleURL(*url));
    EXPECT_FALSE(controller.handleURL(QUrl("gitvelto://bookmarks")));
    EXPECT_FALSE(controller.eventURLForAction(qint64(VLAppleEventAction::ShowServices), {}));
    EXPECT_EQ(received, QStringList{"https://example.com/a b.git"});

    manager.removeAllAppleEventURLHandlers();
    controller.removeAllActionHandlers();
}

TEST(VLVeltoShowServicesAppleEventURLHandler, takesOnlyTheServicesHostWithNothingAfterTheRoot)
{
    const VLVeltoShowServicesAppleEventURLHandler handler;
    const struct {
        const char* url;
        bool givesEvent;
    } cases[] = {
        {"gitvelto://services", true},   {"gitvelto://services/", true},
        {"GITVELTO://Services", true},   {"gitvelto://services/account", false},
        {"gitvelto://bookmarks", false}, {"https://services", false},
    };
    for (const auto& c : cases) {
        const auto event = handler.eventFromURL(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(bool(event), c.givesEvent) << c.url;
        if (event) {
            EXPECT_EQ(event->action(), qint64(VLAppleEventAction::ShowServices));
            EXPECT_TRUE(event->arguments().isEmpty());
        }
    }
    const auto url = handler.URLFromEvent(VLAppleEvent(qint64(VLAppleEventAction::ShowServices), {}));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(), "gitvelto://services");
    EXPECT_TRUE(handler.eventFromURL(*url));
}

TEST(VLVeltoShowBookmarksAppleEventURLHandler, takesTheBookmarksHostAndTheRepositoryHostWithOneUUID)
{
    const VLVeltoShowBookmarksAppleEventURLHandler bookmarks;
    const VLVeltoShowRepositoryAppleEventURLHandler repository;
    const QString uuid = QStringLiteral("0F8E2F4C-7F0D-4A53-9B0C-1D2E3F405162");
    const struct {
        QString url;
        std::optional<qint64> action;
        QStringList arguments;
    } cases[] = {
        {"gitvelto://bookmarks", qint64(VLAppleEventAction::ShowRepositoriesManager), {}},
        {"gitvelto://bookmarks/", qint64(VLAppleEventAction::ShowRepositoriesManager), {}},
        {"gitvelto://bookmarks/Work", std::nullopt, {}},
        {"gitvelto://repository/" + uuid, qint64(VLAppleEventAction::ShowRepository), {uuid}},
        {"gitvelto://repository/" + uuid.toLower(),
         qint64(VLAppleEventAction::ShowRepository),
         {uuid.toLower()}},
        {"gitvelto://repository/{" + uuid + "}", std::nullopt, {}},
        {"gitvelto://repository/" + uuid + "/settings", std::nullopt, {}},
        {"gitvelto://repository/" + uuid + "?x=1", std::nullopt, {}},
        {"gitvelto://repository/not-a-uuid", std::nullopt, {}},
        {"gitvelto://repository", std::nullopt, {}},
        {"https://repository/" + uuid, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const QUrl url(c.url);
        auto event = bookmarks.eventFromURL(url);
        if (!event)
            event = repository.eventFromURL(url);
        ASSERT_EQ(event.has_value(), c.action.has_value()) << c.url.toStdString();
        if (!event)
            continue;
        EXPECT_EQ(event->action(), *c.action) << c.url.toStdString();
        EXPECT_EQ(event->arguments(), c.arguments) << c.url.toStdString();
    }
    EXPECT_EQ(bookmarks.URLFromEvent(VLAppleEvent(qint64(VLAppleEventAction::ShowRepositoriesManager), {}))
                  ->toString(),
              QStringLiteral("gitvelto://bookmarks"));
    EXPECT_EQ(
        repository.URLFromEvent(VLAppleEvent(qint64(VLAppleEventAction::ShowRepository), {uuid}))->toString(),
        QStringLiteral("gitvelto://repository/") + uuid);
    EXPECT_FALSE(repository.URLFromEvent(VLAppleEvent(qint64(VLAppleEventAction::ShowRepository), {"../x"})));
}

// A sign-in's redirect through the URL scheme: exactly a non-empty code and state, in any order,
// make the event; the application hands them to whichever sign-in waits, as a notification.
TEST(VLVeltoServiceAccountAuthorizationAppleEventURLHandler, takesExactlyCodeAndStateAndPostsThem)
{
    const VLVeltoServiceAccountAuthorizationAppleEventURLHandler handler;
    const struct {
        const char* url;
        bool givesEvent;
    } cases[] = {
        {"gitvelto://authorizedServiceAccount?code=c%2B1&state=s", true},
        {"gitvelto://authorizedserviceaccount?state=s&code=c%2B1", true},
        {"gitvelto://authorizedServiceAccount?code=c%2B1", false},
        {"gitvelto://authorizedServiceAccount?code=&state=s", false},
        {"gitvelto://authorizedServiceAccount?code=c%2B1&state=s&extra=1", false},
        {"gitvelto://authorizeBitbucketAccount?code=c%2B1", false},
        {"https://authorizedServiceAccount?code=c%2B1&state=s", false},
    };
    for (const auto& c : cases) {
        const auto event = handler.eventFromURL(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(bool(event), c.givesEvent) << c.url;
        if (event) {
            EXPECT_EQ(event->action(), qint64(VLAppleEventAction::AuthorizedServiceAccount));
            EXPECT_EQ(event->arguments(), (QStringList{QStringLiteral("c+1"), QStringLiteral("s")}));
        }
    }

    VLAppleEventManager::sharedManager().removeAllAppleEventURLHandlers();
    ASSERT_TRUE(VLAppleEventInitializer().initialize(nullptr));
    QVariantMap posted;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServiceAccountDidAuthorizeNotification), nullptr,
        [&](const Notification& notification) { posted = notification.userInfo; });
    EXPECT_TRUE(VLAppleEventController::sharedController().handleURL(
        QUrl(QStringLiteral("gitvelto://authorizedServiceAccount?state=s&code=c%2B1"))));
    EXPECT_EQ(posted.value(QString::fromLatin1(VLServiceAccountDidAuthorizeNotificationUserInfoAuthCodeKey)),
              QStringLiteral("c+1"));
    EXPECT_EQ(posted.value(QString::fromLatin1(VLServiceAccountDidAuthorizeNotificationUserInfoStateKey)),
              QStringLiteral("s"));
    VLAppleEventManager::sharedManager().removeAllAppleEventURLHandlers();
    VLAppleEventController::sharedController().removeAllActionHandlers();
}
