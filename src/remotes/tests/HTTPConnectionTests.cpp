#include "KDKeychain.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporaryKeyring.h"
#include "VLAskpassPromptServer.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionValidator.h"
#include "ZODivError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <optional>

namespace {

// Connections over http to git http-backend behind lighttpd's basic authentication, answered by
// the shipped askpass helper from the keychain or by the user through the prompt server. Runs on
// a private session bus of its own, with a keyring daemon there.
class HTTPConnection : public ModelFixture {
protected:
    static void SetUpTestSuite()
    {
        for (const char* helper : {"VeltoAskpass", "VeltoSSH"}) {
            const QString link =
                QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(helper));
            QFile::remove(link);
            QFile::link(QDir(QStringLiteral(VELTO_HELPERS_FOLDER)).filePath(QString::fromLatin1(helper)),
                        link);
        }
        if (PrivateSessionBus::isRunningOnPrivateBus())
            keyring().emplace();
    }
    static void TearDownTestSuite() { keyring().reset(); }
    static std::optional<TemporaryKeyring>& keyring()
    {
        static std::optional<TemporaryKeyring> keyring;
        return keyring;
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        if (!PrivateSessionBus::isRunningOnPrivateBus())
            GTEST_SKIP() << "runs inside its own session bus only";
        ASSERT_TRUE(keyring()->isReady()) << keyring()->failure().toStdString();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
        url = server.makeRepository(QStringLiteral("app.git"));
        VLAskpassPromptServer::sharedServer().start();
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [this](const QString& prompt) -> std::optional<QString> {
                prompts.append(prompt);
                return typedAnswer;
            });
    }
    void TearDown() override
    {
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        ModelFixture::TearDown();
    }

    ErrorPtr validate(const QString& remoteURL)
    {
        const auto validator = VLGitRemoteConnectionValidator::validator();
        std::optional<ErrorPtr> outcome;
        validator->setCallbacks({.didFinish = [&] { outcome = ErrorPtr(); },
                                 .didFail = [&](const ErrorPtr& error) { outcome = error; },
                                 .didCancel = [&] { outcome = ErrorPtr(); },
                                 .validatingDidChange = {}});
        validator->validateRemoteConnection(VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL));
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
        return outcome.value_or(nullptr);
    }
    static int codeOf(const ErrorPtr& error) { return error ? error->code() : 0; }
    bool storePassword(const QByteArray& password)
    {
        return KDKeychain::setInternetPassword(password, QUrl(server.serverURL()), QStringLiteral("me"),
                                               nullptr);
    }

    TemporaryHTTPGitServer server{QStringLiteral("me"), QStringLiteral("s3cret")};
    QString url;
    QStringList prompts;
    std::optional<QString> typedAnswer;
};

} // namespace

TEST(HTTPConnectionSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("HTTPConnection.*"), &output))
        << output.constData();
}

// Nothing stored: the user is asked; a cancelled prompt is a missing keychain item, a typed
// password gets through and is not stored.
TEST_F(HTTPConnection, withoutAKeychainItemTheUserIsAskedAndACancelIsDiagnosed)
{
    const QString withUser = QString(url).replace(QStringLiteral("http://"), QStringLiteral("http://me@"));
    EXPECT_EQ(codeOf(validate(withUser)),
              int(VLGitErrorCode::VLGitRemoteConnectionKeychainItemNotFoundError));
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.first().startsWith(QStringLiteral("Password for 'http://me@127.0.0.1")))
        << prompts.first().toStdString();

    typedAnswer = QStringLiteral("s3cret");
    const ErrorPtr typed = validate(withUser);
    EXPECT_FALSE(typed) << (typed ? typed->debugDescription().toStdString() : "");
    EXPECT_FALSE(KDKeychain::internetPassword(QUrl(server.serverURL()), QStringLiteral("me"), nullptr));
}

// A keychain item answers unasked, the user name too; a wrong one fails with git's own reason.
TEST_F(HTTPConnection, theKeychainItemAnswersUnaskedAndAWrongOneKeepsGitsReason)
{
    ASSERT_TRUE(storePassword("s3cret"));
    const ErrorPtr passed = validate(url);
    EXPECT_FALSE(passed) << (passed ? passed->debugDescription().toStdString() : "");
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();

    ASSERT_TRUE(storePassword("wrong"));
    const ErrorPtr wrong = validate(url);
    EXPECT_EQ(codeOf(wrong), int(VLGitErrorCode::VLGitRemoteAuthenticationError));
    ASSERT_TRUE(wrong && wrong->underlyingError());
    EXPECT_TRUE(wrong->underlyingError()
                    ->userInfo()
                    .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                    .toString()
                    .contains(QLatin1String("Authentication failed")))
        << wrong->debugDescription().toStdString();
}

// The helper gives credentials only for the connection's own server, and asks nobody for another's.
TEST_F(HTTPConnection, theHelperRefusesTheCredentialsOfAnotherServer)
{
    ASSERT_TRUE(storePassword("s3cret"));
    QProcess askpass;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELTO_ASKPASS_REMOTE_URL"), server.serverURL());
    environment.insert(QStringLiteral("VELTO_ASKPASS_SOCKET"), VLAskpassPromptServer::socketPath());
    environment.insert(QStringLiteral("VELTO_ASKPASS_NONCE"), VLAskpassPromptServer::nonce());
    askpass.setProcessEnvironment(environment);
    const QString helper =
        QDir(QStringLiteral(VELTO_HELPERS_FOLDER)).filePath(QStringLiteral("VeltoAskpass"));
    for (const QString& prompt : {QStringLiteral("Password for 'http://me@127.0.0.2:1': "),
                                  QStringLiteral("Password for 'https://me@127.0.0.1': ")}) {
        askpass.start(helper, {prompt});
        ASSERT_TRUE(askpass.waitForFinished(10000));
        EXPECT_EQ(askpass.exitCode(), 1) << prompt.toStdString();
        EXPECT_TRUE(askpass.readAllStandardOutput().isEmpty());
    }
    askpass.start(
        helper,
        {QStringLiteral("Password for 'http://me@127.0.0.1:%1': ").arg(QUrl(server.serverURL()).port())});
    ASSERT_TRUE(askpass.waitForFinished(10000));
    EXPECT_EQ(askpass.readAllStandardOutput(), "s3cret\n");
    EXPECT_TRUE(prompts.isEmpty());
}
