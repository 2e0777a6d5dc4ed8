#include "MainQueuePump.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLUpdatesController.h"
#include "VLUpdatesInitializer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class UpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userDefaults.emplace(m_dir.filePath("Velto.conf"));
        ErrorPtr error;
        ASSERT_TRUE(m_initializer.initialize(&error));
    }
    void TearDown() override { m_initializer.uninitialize(); }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

    // Serves one answer to every request and records the paths asked for.
    void serve(const QByteArray& body)
    {
        ASSERT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this, body] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, body] {
                const QByteArray request = socket->readAll();
                m_requests << request.split(' ').value(1);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        defaults().setValue(VLUserDefaultsUpdatesFeedBaseURL,
                            QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }

    struct Answer {
        bool done = false;
        std::optional<VLAvailableUpdate> update;
        ErrorPtr error;
    };
    static Answer check()
    {
        Answer answer;
        VLUpdatesController::sharedController().checkForUpdates(
            [&answer](const std::optional<VLAvailableUpdate>& update, const ErrorPtr& error) {
                answer = {true, update, error};
            });
        pumpMainQueueUntil([&] { return answer.done; }, 30000);
        return answer;
    }

    QTemporaryDir m_dir;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
    VLUpdatesInitializer m_initializer;
    QTcpServer m_server;
    QList<QByteArray> m_requests;
};

} // namespace

TEST_F(UpdatesTest, channelsAreOfferedInTheirOrderAndTheFeedFollowsTheChosenOne)
{
    QStringList names;
    for (const VLReleaseChannel& channel : VLUpdatesController::releaseChannels())
        names << channel.name;
    EXPECT_EQ(names, QStringList({"stable", "beta", "alpha", "development"}));
    EXPECT_EQ(defaults().stringForKey(VLUserDefaultsUpdatesReleaseChannel), "stable");
    EXPECT_EQ(defaults().integerForKey(VLUserDefaultsUpdatesCheckInterval), 3600);

    const auto& controller = VLUpdatesController::sharedController();
    EXPECT_EQ(controller.feedURL().scheme(), "https");
    EXPECT_TRUE(controller.feedURL().path().endsWith("/stable/feed.json"));
    defaults().setValue(VLUserDefaultsUpdatesReleaseChannel, QStringLiteral("beta"));
    EXPECT_TRUE(controller.feedURL().path().endsWith("/beta/feed.json"));
    defaults().setValue(VLUserDefaultsUpdatesReleaseChannel, QStringLiteral("../../evil"));
    EXPECT_TRUE(controller.feedURL().path().endsWith("/stable/feed.json"));
    EXPECT_FALSE(QUrlQuery(controller.feedURL()).queryItemValue("osVersion").isNull());
}

TEST_F(UpdatesTest, onlyAnHttpsFeedOrOneOnThisComputerIsRead)
{
    struct Case {
        const char* base;
        bool accepted;
    };
    for (const Case& c : QList<Case>{{"https://updates.example.com", true},
                                     {"https://updates.example.com/mirror/", true},
                                     {"http://updates.example.com", false},
                                     {"http://127.0.0.1:8080", true},
                                     {"http://127.4.5.6", true},
                                     {"http://[::1]:8080", true},
                                     {"http://[::ffff:127.0.0.1]", true},
                                     {"http://128.0.0.1", false},
                                     {"http://[::2]", false},
                                     {"http://127.0.0.1.example.com", false},
                                     {"http://localhost:8080", true},
                                     {"https://user:secret@updates.example.com", false},
                                     {"file:///etc/passwd", false},
                                     {"not a url", false}}) {
        defaults().setValue(VLUserDefaultsUpdatesFeedBaseURL, QString::fromUtf8(c.base));
        EXPECT_EQ(!VLUpdatesController::sharedController().feedURL().isEmpty(), c.accepted) << c.base;
    }
}

TEST_F(UpdatesTest, aNewerVersionInTheFeedIsAnnounced)
{
    serve(R"({"version": "999.0", "releaseNotes": "https://example.com/notes"})");
    const Answer answer = check();
    ASSERT_TRUE(answer.done);
    EXPECT_EQ(answer.error, nullptr);
    ASSERT_TRUE(answer.update);
    EXPECT_EQ(answer.update->version, "999.0");
    EXPECT_EQ(answer.update->releaseNotesURL, QUrl("https://example.com/notes"));
    ASSERT_EQ(m_requests.size(), 1);
    EXPECT_TRUE(m_requests.first().startsWith("/velto/stable/feed.json?"));
    EXPECT_TRUE(VLUpdatesController::sharedController().lastUpdateCheckDate().isValid());
}

TEST_F(UpdatesTest, theSameOrAnOlderVersionOrAnUnreadableFeedAnnouncesNothing)
{
    serve(R"({"version": "0.0.1"})");
    Answer answer = check();
    EXPECT_TRUE(answer.done);
    EXPECT_FALSE(answer.update);
    EXPECT_EQ(answer.error, nullptr);

    defaults().setValue(VLUserDefaultsUpdatesFeedBaseURL, QStringLiteral("http://127.0.0.1:1"));
    answer = check();
    EXPECT_TRUE(answer.done);
    EXPECT_FALSE(answer.update);
    EXPECT_NE(answer.error, nullptr);
}

TEST_F(UpdatesTest, anIntervalChosenWhileVeltoRunsPacesTheAutomaticChecksAtOnce)
{
    serve(R"({"version": "0.0.1"})");
    // The hour set at start has not passed; the second chosen now has, without a restart.
    defaults().setValue(VLUserDefaultsUpdatesCheckInterval, 1);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !m_requests.isEmpty(); }));
    defaults().setValue(VLUserDefaultsUpdatesCheckInterval, 0);
}
