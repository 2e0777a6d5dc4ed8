#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "GitRunner.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "VLActionManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceCreatePublicKeyAction.h"
#include "VLServiceDeletePublicKeyAction.h"
#include "VLServiceErrors.h"
#include "VLServicePublicKey.h"
#include "VLServicePublicKeyFormatValidator.h"
#include "VLServiceQueue.h"
#include "VLServiceReloadPublicKeysAction.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <future>

namespace {

using Type = VLServiceType;

const QByteArray Token = "token-0123456789abcdefghij";

std::string describe(const ErrorPtr& error)
{
    return error ? error->debugDescription().toStdString() : "";
}

// Made by ssh-keygen in a folder of the test's own.
class KeyFiles {
public:
    // The private key's path; "<path>.pub" holds its public half.
    QString make(const QString& name, const QString& passphrase = {})
    {
        const QString path = m_folder.filePath(name);
        QProcess keygen;
        keygen.start(QStringLiteral("ssh-keygen"),
                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                      QStringLiteral("-N"), passphrase, QStringLiteral("-C"), name, QStringLiteral("-f"),
                      path});
        EXPECT_TRUE(keygen.waitForFinished(20000) && keygen.exitCode() == 0)
            << keygen.readAllStandardError().data();
        return path;
    }
    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
};

ErrorPtr checkKey(const QString& contents)
{
    // The check runs ssh-keygen: never on the main thread.
    return std::async(std::launch::async,
                      [contents] {
                          return VLServicePublicKeyFormatValidator::validationErrorForPublicKeyContents(
                              contents);
                      })
        .get();
}

// Accounts of GitHub Enterprise and GitLab CE/EE servers on the loopback server, their tokens in
// the real keychain (a daemon on a private bus), keys moved by the real clients and queue.
class PublicKeys : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        QString why;
        if (!ServicesKeyring::isReady(&why)) {
            ASSERT_FALSE(PrivateSessionBus::isRunningOnPrivateBus()) << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        qputenv("GIT_CONFIG_NOSYSTEM", "1");
        gitHub.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo Cat"));
        gitLab.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    }
    void TearDown() override
    {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        qunsetenv("GIT_CONFIG_GLOBAL");
        qunsetenv("GIT_CONFIG_NOSYSTEM");
        ModelFixture::TearDown();
    }

    std::shared_ptr<VLServiceAccount> account(Type type, const QByteArray& token = Token)
    {
        ErrorPtr error;
        const QUrl apiURL = type == Type::GitHubEnterprise ? gitHubServer.url() : gitLabServer.url();
        const auto service =
            VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("user"));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setAccountID(QStringLiteral("1"));
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        EXPECT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error))
            << describe(error);
        return account;
    }
    ErrorPtr perform(const std::shared_ptr<VLAction>& action)
    {
        bool done = false;
        ErrorPtr outcome;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        drainMainQueue();
        return outcome;
    }
    void addKey(Type type, qint64 id, const QString& title, const QString& key)
    {
        if (type == Type::GitHubEnterprise)
            gitHub.addPublicKey(id, title, key);
        else
            gitLab.addPublicKey(id, title, key);
    }
    qsizetype serviceKeyCount(Type type)
    {
        return type == Type::GitHubEnterprise ? gitHub.publicKeys().size() : gitLab.publicKeys().size();
    }
    qsizetype requestCount() const { return gitHubServer.requests().size() + gitLabServer.requests().size(); }

    GitHubDialect gitHub{Token, "/api/v3"};
    GitLabDialect gitLab{Token};
    LoopbackHTTPServer gitHubServer{
        [this](const LoopbackHTTPServer::Request& request) { return gitHub.answer(request); }};
    LoopbackHTTPServer gitLabServer{
        [this](const LoopbackHTTPServer::Request& request) { return gitLab.answer(request); }};
    KeyFiles keys;
    GitRunner::MainThreadPermission permission;
};

const Type Dialects[] = {Type::GitHubEnterprise, Type::GitLabCEEE};

} // namespace

TEST(PublicKeysSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PublicKeys.*"), &output))
        << output.constData();
}

// Only one public key, as one line ssh-keygen reads, passes: ssh-keygen itself also reads a
// private key (with or without passphrase) and a file of several keys.
TEST(PublicKeyFormat, passesOnePublicKeyOnly)
{
    KeyFiles keys;
    const QString plain = keys.make(QStringLiteral("plain"));
    const QString locked = keys.make(QStringLiteral("locked"), QStringLiteral("secret phrase"));
    const QString publicKey = KeyFiles::read(plain + QStringLiteral(".pub"));
    const struct {
        const char* what;
        QString contents;
        bool passes;
    } cases[] = {
        {"a public key", publicKey, true},
        {"a public key without comment", publicKey.section(QLatin1Char(' '), 0, 1), true},
        {"a private key", KeyFiles::read(plain), false},
        {"a private key with passphrase", KeyFiles::read(locked), false},
        {"two public keys", publicKey + KeyFiles::read(locked + QStringLiteral(".pub")), false},
        {"garbage in key form", QStringLiteral("ssh-ed25519 AAAAnotakey host"), false},
        {"text", QStringLiteral("hello"), false},
        {"nothing", QString(), false},
    };
    for (const auto& c : cases) {
        const ErrorPtr error = checkKey(c.contents);
        EXPECT_EQ(error == nullptr, c.passes) << c.what;
    }
}

// Per service: 250 keys come in pages and are stored; a created key is listed after the reload;
// a key given twice is refused with the service's message; a deleted key goes.
TEST_F(PublicKeys, reloadCreateAndDeleteKeysOnEachService)
{
    for (const Type type : Dialects) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(type).toStdString());
        for (qint64 id = 1; id <= 250; ++id)
            addKey(type, id, QStringLiteral("key %1").arg(id),
                   QStringLiteral("ssh-ed25519 AAAAC3Nza%1 k%1").arg(id));
        const auto user = account(type);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        EXPECT_EQ(user->allPublicKeys().size(), 250);

        const QString publicKey =
            KeyFiles::read(keys.make(QStringLiteral("laptop-%1").arg(qint64(type))) + ".pub").trimmed();
        EXPECT_EQ(perform(std::make_shared<VLServiceCreatePublicKeyAction>(user, QStringLiteral("Laptop"),
                                                                           publicKey)),
                  nullptr);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        std::shared_ptr<VLServicePublicKey> laptop;
        for (const auto& key : user->allPublicKeys())
            if (key->name() == QLatin1String("Laptop"))
                laptop = key;
        ASSERT_TRUE(laptop);
        EXPECT_EQ(laptop->content(), publicKey);
        EXPECT_EQ(laptop->fingerprint().count(QLatin1Char(':')), 15);

        const ErrorPtr twice = perform(
            std::make_shared<VLServiceCreatePublicKeyAction>(user, QStringLiteral("Again"), publicKey));
        EXPECT_TRUE(VLServiceErrors::isServiceErrorDomain(twice)) << describe(twice);
        EXPECT_TRUE(describe(twice).find("already") != std::string::npos) << describe(twice);

        EXPECT_EQ(perform(std::make_shared<VLServiceDeletePublicKeyAction>(user, laptop)), nullptr);
        EXPECT_EQ(serviceKeyCount(type), 250);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        EXPECT_EQ(user->allPublicKeys().size(), 250);
    }
}

// A refused token marks the account invalid; creating for an account that is not valid fails as
// such before any request.
TEST_F(PublicKeys, refusedTokensAndInvalidAccountsFailWithoutSendingKeys)
{
    for (const Type type : Dialects) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(type).toStdString());
        addKey(type, 7, QStringLiteral("old"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old"));
        const auto user = account(type, "token-wrong-wrong-wrong");
        // The account is marked; a GitLab server's probe and second run then leave it as it is.
        perform(std::make_shared<VLServiceReloadPublicKeysAction>(user));
        EXPECT_FALSE(user->isValid());

        const qsizetype before = requestCount();
        const ErrorPtr invalid = perform(std::make_shared<VLServiceCreatePublicKeyAction>(
            user, QStringLiteral("Laptop"), QStringLiteral("ssh-ed25519 AAAAC3NzaNew new")));
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->localizedFailureReason(), QStringLiteral("Invalid service account"));
        EXPECT_EQ(requestCount(), before);
        EXPECT_EQ(serviceKeyCount(type), 1);
    }
}
