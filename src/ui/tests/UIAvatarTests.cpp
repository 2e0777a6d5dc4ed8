/*
 * Runs avatar views and the shared loader against a small HTTP server on the local machine, and
 * checks initials and the avatar button without any network. The fixture gives each of its tests
 * fresh user defaults in a temporary directory and points the shared loader at its own server.
 * Tests then judge from the server's connection count and request lines what a view sent. Images
 * arrive through the event loop, so a test pumps the main queue until one is there or the wait
 * runs out.
 */
#include "KDStringAdditions.h"
#include "MainQueuePump.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLAvatarImageButton.h"
#include "VLAvatarImageLoader.h"
#include "VLAvatarImageView.h"

#include <QBuffer>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A local avatar host that counts connections and answers each request with a small PNG.
class AvatarHost {
public:
    AvatarHost()
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        m_server.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop takes them until
        // nextPendingConnection() returns null.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces, so the bytes are gathered until the blank
                    // line that ends the headers. One buffer serves the sockets in common, which
                    // works as long as requests come one after another.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    requestLines << QString::fromLatin1(m_request.left(m_request.indexOf("\r\n")));
                    m_request.clear();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: "
                                  "close\r\nContent-Length: " +
                                  QByteArray::number(m_png.size()) + "\r\n\r\n" + m_png);
                    // Qt sends the bytes still waiting to be written before it closes, so the
                    // answer is not cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    // The system picks a free port when the constructor listens, so the address differs from run
    // to run.
    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/").arg(m_server.serverPort())); }

    int connections = 0;
    QStringList requestLines;

private:
    QTcpServer m_server;
    QByteArray m_png;
    QByteArray m_request;
};

class VLAvatarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_userDefaults.emplace(m_dir.filePath("Velto.conf"));
        VLAvatarImageLoader::sharedLoader().setGravatarBaseURL(m_host.url());
    }

    // Declared before the defaults storage so that it is destroyed after it: the settings file is
    // let go before its directory is removed.
    QTemporaryDir m_dir;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
    AvatarHost m_host;
};

} // namespace

TEST_F(VLAvatarTest, noAddressLeavesTheMachineWhileTheLookupIsOff)
{
    VLAvatarImageView view;
    view.show();
    view.setAvatarName("Ada Lovelace");
    view.setGravatarEmailAddress("ada@example.com");
    view.update();
    EXPECT_FALSE(VLAvatarImageLoader::sharedLoader().gravatarURL("ada@example.com", 32).has_value());
    // The condition is expected to stay false, so this spends the whole wait giving an unwanted
    // request time to show up.
    pumpMainQueueUntil([&] { return m_host.connections > 0; }, 500);
    EXPECT_EQ(m_host.connections, 0);
    EXPECT_TRUE(view.image().isNull());
    EXPECT_EQ(view.toolTip(), "Ada Lovelace <ada@example.com>");
}

TEST_F(VLAvatarTest, theLookupSendsOnlyTheHashOfTheNormalisedAddressOnceTurnedOn)
{
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsGravatarEnabled, true);
    VLAvatarImageView view;
    view.setPreferredMaxLayoutSize(QSize(20, 20));
    view.setGravatarEmailAddress("  Grace@Example.COM ");
    view.update();
    EXPECT_EQ(m_host.connections, 0) << "nothing loads while the view is not shown";

    view.show();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !view.image().isNull(); }, 30000));
    EXPECT_EQ(m_host.connections, 1);
    ASSERT_EQ(m_host.requestLines.size(), 1);
    const QString hash = KDMD5HexString("grace@example.com");
    EXPECT_TRUE(m_host.requestLines.first().startsWith("GET /avatar/" + hash + "?s="))
        << m_host.requestLines.first().toStdString();
    EXPECT_FALSE(m_host.requestLines.first().contains("example", Qt::CaseInsensitive));
}

TEST_F(VLAvatarTest, onlyWebAddressesAreLoaded)
{
    for (const char* address : {"file:///etc/passwd", "ftp://example.com/a.png", "not a url", ""}) {
        bool called = false;
        // Starts as a real 1 by 1 image, so a null result proves that the callback delivered one.
        // The callback must run before loadImage() returns, as both locals are read straight
        // after.
        QImage result(1, 1, QImage::Format_RGB32);
        VLAvatarImageLoader::sharedLoader().loadImage(QUrl(address), [&](const QImage& image) {
            called = true;
            result = image;
        });
        EXPECT_TRUE(called) << address;
        EXPECT_TRUE(result.isNull()) << address;
    }
    EXPECT_EQ(m_host.connections, 0);
}

TEST(VLAvatarImageView, initialsAreTheFirstLettersOfTheFirstAndLastWords)
{
    // Empty words and leading punctuation do not count: in "'ann' (bot) -" the dash has no letter,
    // so the last initial is the B of "(bot)".
    const QList<std::pair<QString, QString>> cases = {{"Ada Lovelace", "AL"},
                                                      {"grace", "G"},
                                                      {"Jean  Luc Picard", "JP"},
                                                      {"", ""},
                                                      {"  ", ""},
                                                      {"Roe, \"Sam\"", "RS"},
                                                      {"'ann' (bot) -", "AB"},
                                                      {"\"\"", ""}};
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(VLAvatarImageView::initialsForName(name), initials) << name.toStdString();
}

TEST(VLAvatarImageButton, hasItsToolTipAndPopsItsMenu)
{
    VLAvatarImageButton button;
    QMenu menu;
    menu.addAction("Profile");
    button.setMenu(&menu);
    EXPECT_EQ(button.toolTip(), "Click to select profile");
    EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
}
