#include "BeanstalkDialect.h"
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "GitRunner.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "SSHKeyPair.h"
#include "ScopedEnvironmentVariable.h"
#include "ServicesKeyring.h"
#include "VLActionManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceContextManager.h"
#include "VLServiceCreatePublicKeyAction.h"
#include "VLServiceDeletePublicKeyAction.h"
#include "VLServiceErrors.h"
#include "VLServicePublicKey.h"
#include "VLServicePublicKeyFormatValidator.h"
#include "VLServiceQueue.h"
#include "VLServiceReloadPublicKeysAction.h"
#include "VLServiceUpdatePublicKeysOperation.h"

#include <QFile>
#include <QTemporaryDir>
#include <future>

namespace {

using Type = VLServiceType;

// The token the dialects accept and the one accounts get by default; a test that wants a refusal
// passes another.
const QByteArray Token = "token-0123456789abcdefghij";

// Made by ssh-keygen in a folder of the test's own.
class KeyFiles {
public:
    // The private key's path; "<path>.pub" holds its public half.
    QString make(const QString& name, const QString& passphrase = {})
    {
        const SSHKeyPair key(m_folder.filePath(name), passphrase, name);
        EXPECT_TRUE(key.isMade()) << key.error().toStdString();
        return key.path();
    }
    // A file that cannot be opened reads as an empty string.
    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QTemporaryDir m_folder;
};

// Blocks the caller until the check on the other thread has ended. The contents are copied into
// the task, so it does not depend on the caller's string.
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

// Accounts of GitHub Enterprise, GitLab CE/EE and Beanstalk on the loopback server, their tokens
// in the real keychain (a daemon on a private bus), keys moved by the real clients and queue.
class PublicKeys : public ModelFixture {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        // First, because the lines below use the folders that the base fixture provides.
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        // Git takes this file for the user's global configuration, so settings of the person
        // running the tests have no effect.
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folders.path(QStringLiteral("gitconfig"))));
        // User number 1 on each service is the account ID that account() sets; the two have to
        // match for the services to find the user's keys.
        gitHub.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo Cat"));
        gitLab.setUser(1, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
        beanstalk.setUser(1, QStringLiteral("Ada Lovelace"));
    }
    void TearDown() override
    {
        // Order matters: the operations end first, then what they left on the main queue runs, and
        // the base fixture is taken down last. The other way round, late work could meet a store
        // that is already gone.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        qunsetenv("GIT_CONFIG_GLOBAL");
        ModelFixture::TearDown();
    }

    // Makes a valid, saved account whose requests go to the loopback server of its type. The token
    // goes into the keychain rather than onto the record, and a test may pass a wrong one to have
    // the service refuse it.
    std::shared_ptr<VLServiceAccount> account(Type type, const QByteArray& token = Token)
    {
        ErrorPtr error;
        std::shared_ptr<VLService> service;
        if (type == Type::Beanstalk) {
            service = VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
            // A public service has a fixed address of its own, so it is overridden here. Resolving
            // "/api" keeps the server's host and port and replaces the path.
            service->setApiURL(beanstalkServer.url().resolved(QUrl(QStringLiteral("/api"))));
        } else {
            // All types but GitHub Enterprise end at the GitLab server, so this helper suits just
            // the types listed in Dialects.
            const QUrl apiURL = type == Type::GitHubEnterprise ? gitHubServer.url() : gitLabServer.url();
            service = VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
        }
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
    // Runs an action to its end and gives its error, null for success. It pumps the main queue
    // while waiting, since the completion could not arrive there if the test simply blocked.
    ErrorPtr perform(const std::shared_ptr<VLAction>& action)
    {
        bool done = false;
        ErrorPtr outcome;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        // Lets work queued behind the completion run too, so that the test reads the store after
        // it has settled.
        drainMainQueue();
        return outcome;
    }
    // Adds the key on the service's side alone; the store learns of it with the next reload.
    void addKey(Type type, qint64 id, const QString& title, const QString& key)
    {
        if (type == Type::GitHubEnterprise)
            gitHub.addPublicKey(id, title, key);
        else if (type == Type::Beanstalk)
            beanstalk.addPublicKey(id, title, key);
        else
            gitLab.addPublicKey(id, title, key);
    }
    // Counts what the service holds, not what the store holds. Tests compare the two to see on
    // which side a change took effect.
    qsizetype serviceKeyCount(Type type)
    {
        return type == Type::GitHubEnterprise ? gitHub.publicKeys().size()
               : type == Type::Beanstalk      ? beanstalk.publicKeys().size()
                                              : gitLab.publicKeys().size();
    }
    // Sums up all three servers, so a request sent to the wrong one is noticed as well.
    qsizetype requestCount() const
    {
        return gitHubServer.requests().size() + gitLabServer.requests().size() +
               beanstalkServer.requests().size();
    }

    // Each dialect is declared before the server that asks it. Members are destroyed in reverse
    // order, so a server goes first and its handler does not reach a dialect that no longer
    // exists.
    GitHubDialect gitHub{Token, "/api/v3"};
    GitLabDialect gitLab{Token};
    LoopbackHTTPServer gitHubServer{
        [this](const LoopbackHTTPServer::Request& request) { return gitHub.answer(request); }};
    LoopbackHTTPServer gitLabServer{
        [this](const LoopbackHTTPServer::Request& request) { return gitLab.answer(request); }};
    // Basic authentication of the account's username and its token.
    BeanstalkDialect beanstalk{QStringLiteral("user"), Token};
    LoopbackHTTPServer beanstalkServer{
        [this](const LoopbackHTTPServer::Request& request) { return beanstalk.answer(request); }};
    KeyFiles keys;
    GitRunner::MainThreadPermission permission;
};

// The tests loop over these within one fixture. The services keep separate key lists, so the same
// key number can be used for each of them.
const Type Dialects[] = {Type::GitHubEnterprise, Type::GitLabCEEE, Type::Beanstalk};

} // namespace

TEST(PublicKeysSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The pattern wants a dot right after "PublicKeys". It matches neither this suite, which would
    // start itself again, nor PublicKeyFormat, which runs without the private bus.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PublicKeys.*"), &output))
        << output.constData();
}

// Only one public key, as one line ssh-keygen reads, passes: ssh-keygen itself also reads a
// private key (with or without passphrase) and a file of several keys.
TEST(PublicKeyFormat, passesOnePublicKeyOnly)
{
    KeyFiles keys;
    // Two key pairs: one readable without a passphrase, one locked. The private halves serve as
    // contents to refuse, the public halves as the valid key and the second line.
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

// Per service: 250 keys come in pages (Beanstalk's in one answer) and are stored; a created key is listed
// after the reload; a key given twice is refused with the service's message; a deleted key goes.
TEST_F(PublicKeys, reloadCreateAndDeleteKeysOnEachService)
{
    for (const Type type : Dialects) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(type).toStdString());
        // Both places marked %1 take the number: key 7 becomes "AAAAC3Nza7 k7". The texts thus
        // differ, as a service refuses the same key twice. 250 are enough to need more than one
        // page where a service answers in pages.
        for (qint64 id = 1; id <= 250; ++id)
            addKey(type, id, QStringLiteral("key %1").arg(id),
                   QStringLiteral("ssh-ed25519 AAAAC3Nza%1 k%1").arg(id));
        const auto user = account(type);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        // A reload that stopped after the first page would store fewer.
        EXPECT_EQ(user->allPublicKeys().size(), 250);

        // The type's number is part of the file name because all rounds share one folder. The
        // final line break is trimmed, or the comparison with the stored content below would fail.
        const QString publicKey =
            KeyFiles::read(keys.make(QStringLiteral("laptop-%1").arg(qint64(type))) + ".pub").trimmed();
        EXPECT_EQ(perform(std::make_shared<VLServiceCreatePublicKeyAction>(user, QStringLiteral("Laptop"),
                                                                           publicKey)),
                  nullptr);
        // The new key is looked up after a reload, so what is checked is the record as the service
        // reports it.
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        std::shared_ptr<VLServicePublicKey> laptop;
        // Found by its title, as the number the service gave it is not known here; the other 250
        // are called "key 1" to "key 250".
        for (const auto& key : user->allPublicKeys())
            if (key->name() == QLatin1String("Laptop"))
                laptop = key;
        ASSERT_TRUE(laptop);
        EXPECT_EQ(laptop->content(), publicKey);
        // Fifteen colons separate sixteen pairs of hex digits, the classic MD5 form of a key's
        // fingerprint.
        EXPECT_EQ(laptop->fingerprint().count(QLatin1Char(':')), 15);

        // Another title with the same key text, so the refusal can only be about the key itself.
        const ErrorPtr twice = perform(
            std::make_shared<VLServiceCreatePublicKeyAction>(user, QStringLiteral("Again"), publicKey));
        EXPECT_TRUE(VLServiceErrors::isServiceErrorDomain(twice)) << describe(twice);
        // The three services word it differently, but "already" occurs in each message.
        EXPECT_TRUE(describe(twice).find("already") != std::string::npos) << describe(twice);

        EXPECT_EQ(perform(std::make_shared<VLServiceDeletePublicKeyAction>(user, laptop)), nullptr);
        // 250 keys, one created and one deleted: the service is back at 250, and the store has to
        // agree before and after a reload.
        EXPECT_EQ(serviceKeyCount(type), 250);
        EXPECT_EQ(user->allPublicKeys().size(), 250) << "gone from the store before any reload";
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
        // One key is there from the start, so the count at the end tells "nothing added" from
        // "nothing there".
        addKey(type, 7, QStringLiteral("old"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old"));
        const auto user = account(type, "token-wrong-wrong-wrong");
        // The account is marked; a GitLab server's probe and second run then leave it as it is.
        perform(std::make_shared<VLServiceReloadPublicKeysAction>(user));
        EXPECT_FALSE(user->isValid());

        // Counted after the reload, whose own requests would otherwise hide whether the create
        // sent one.
        const qsizetype before = requestCount();
        const ErrorPtr invalid = perform(std::make_shared<VLServiceCreatePublicKeyAction>(
            user, QStringLiteral("Laptop"), QStringLiteral("ssh-ed25519 AAAAC3NzaNew new")));
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->localizedFailureReason(), QStringLiteral("Invalid service account"));
        EXPECT_EQ(requestCount(), before);
        EXPECT_EQ(serviceKeyCount(type), 1);
    }
}

// A key the service refuses fails with the key's title and the service's own reasons, as the
// alert shows them.
TEST_F(PublicKeys, aRefusedKeyFailsWithTheServicesReasons)
{
    const struct {
        Type type;
        const char* reason;
    } cases[] = {
        {Type::GitHubEnterprise, "key is already in use"},
        {Type::GitLabCEEE, "has already been taken"},
        {Type::Beanstalk, "Content has already been taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(c.type).toStdString());
        // The same key text that is sent below under another title, which is what makes the
        // service refuse.
        addKey(c.type, 7, QStringLiteral("old"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old"));
        const auto user = account(c.type);
        // The token is right this time, so the request reaches the service and the refusal
        // concerns the key alone.
        const ErrorPtr refused = perform(std::make_shared<VLServiceCreatePublicKeyAction>(
            user, QStringLiteral("Laptop"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old")));
        ASSERT_TRUE(VLServiceErrors::isServiceErrorDomain(refused)) << describe(refused);
        EXPECT_EQ(refused->localizedDescription(),
                  QStringLiteral("Can't create Public Key with title “Laptop”"));
        // Looks for a part of the text, because a service may wrap its reason in words of its own.
        EXPECT_TRUE(refused->localizedFailureReason().contains(QLatin1String(c.reason)))
            << refused->localizedFailureReason().toStdString();
        // A refused key must not be taken for a refused token, which would mark the account
        // invalid.
        EXPECT_TRUE(user->isValid());
        EXPECT_EQ(serviceKeyCount(c.type), 1);
    }
}

// A key whose record went from the store in the meantime has nothing to delete: the delete ends
// without a request and without an error.
TEST_F(PublicKeys, deletingAKeyWhoseRecordIsGoneSendsNothing)
{
    for (const Type type : Dialects) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(type).toStdString());
        addKey(type, 7, QStringLiteral("old"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old"));
        const auto user = account(type);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        ASSERT_EQ(user->allPublicKeys().size(), 1);
        // The shared pointer keeps the object usable after its record has been deleted, so it can
        // still be handed to the action.
        const auto key = user->allPublicKeys().first();
        // Deleted in the store alone; the service still has the key, as the count at the end
        // confirms.
        mainContext().deleteObject(key);
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);

        // Taken after the reload, so an unchanged number means that the delete sent nothing.
        const qsizetype before = requestCount();
        EXPECT_EQ(perform(std::make_shared<VLServiceDeletePublicKeyAction>(user, key)), nullptr);
        EXPECT_EQ(requestCount(), before);
        EXPECT_EQ(serviceKeyCount(type), 1);
    }
}

// A key the service no longer has fails its delete with the key's title, and where the service
// tells a missing key apart, with what became of it; the record stays until a reload.
TEST_F(PublicKeys, aKeyTheServiceNoLongerHasFailsItsDeleteByItsTitle)
{
    const struct {
        Type type;
        // Empty where the service's answer does not say that the key is missing; the reason is
        // then not compared.
        const char* reason;
    } cases[] = {
        {Type::GitHubEnterprise,
         "Public Key with title “old” couldn't be found. It may have already been deleted."},
        {Type::GitLabCEEE,
         "Public Key with title “old” couldn't be found. It may have already been deleted."},
        {Type::Beanstalk, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(VLService::serviceTypeNameForServiceType(c.type).toStdString());
        addKey(c.type, 7, QStringLiteral("old"), QStringLiteral("ssh-ed25519 AAAAC3NzaOld old"));
        const auto user = account(c.type);
        EXPECT_EQ(perform(std::make_shared<VLServiceReloadPublicKeysAction>(user)), nullptr);
        ASSERT_EQ(user->allPublicKeys().size(), 1);
        const auto key = user->allPublicKeys().first();
        // The service knows this key as number 7. With 999 on the record, the delete asks for a
        // key that does not exist, just as if it had been removed elsewhere.
        key->setPublicKeyID(QStringLiteral("999"));
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);

        const ErrorPtr refused = perform(std::make_shared<VLServiceDeletePublicKeyAction>(user, key));
        ASSERT_TRUE(VLServiceErrors::isServiceErrorDomain(refused)) << describe(refused);
        EXPECT_EQ(refused->localizedDescription(),
                  QStringLiteral("Can't delete Public Key with title “old”"));
        if (*c.reason) {
            EXPECT_EQ(refused->localizedFailureReason().toStdString(), c.reason);
        }
        // Both sides keep their key: the service because the number did not match, the store
        // because a failed delete leaves the record alone.
        EXPECT_EQ(serviceKeyCount(c.type), 1);
        EXPECT_EQ(user->allPublicKeys().size(), 1);
    }
}

// Beanstalk lists the keys of the account's user by the user's number, all in one request; the
// operation's lines name the request and the count, never the token or a key's text.
TEST_F(PublicKeys, beanstalkListsTheKeysOfTheAccountsUserInOneRequest)
{
    beanstalk.addPublicKey(7, QStringLiteral("Desktop"), QStringLiteral("ssh-ed25519 AAAAC3NzaDesk desk"));
    beanstalk.addPublicKey(8, QStringLiteral("Laptop"), QStringLiteral("ssh-ed25519 AAAAC3NzaLap lap"));
    // Keys added from here on belong to user 2. Bob's key must therefore be absent from the list
    // of the account, which is user 1.
    beanstalk.setUser(2, QStringLiteral("Bob"));
    beanstalk.addPublicKey(9, QStringLiteral("Bob's"), QStringLiteral("ssh-ed25519 AAAAC3NzaBob bob"));
    const auto user = account(Type::Beanstalk);

    // Queued directly and not through an action, so that the test can read the operation's
    // progress afterwards. It gets the account's object ID, as it works in the background context
    // and not with the main context's object.
    const auto operation = std::make_shared<VLServiceUpdatePublicKeysOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), user->objectID());
    bool done = false;
    ErrorPtr outcome;
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr& error) {
        outcome = error;
        done = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
    drainMainQueue();
    EXPECT_EQ(outcome, nullptr) << describe(outcome);

    const auto requests = beanstalkServer.requests();
    // Exactly one request shows that there is neither a second page nor a lookup of the user
    // beforehand.
    ASSERT_EQ(requests.size(), 1);
    // "/api" comes from the service's API address and the 1 from the account ID.
    EXPECT_EQ(requests[0].target, QByteArrayLiteral("/api/public_keys.json?user_id=1"));
    QStringList names;
    // One line for each key: title, number and creation date. The date is turned to UTC so that
    // the result does not depend on the machine's time zone.
    for (const auto& key : user->allPublicKeys())
        names.append(key->name() + QLatin1Char(' ') + key->publicKeyID() + QLatin1Char(' ') +
                     key->publicKeyCreationDate().toUTC().toString(Qt::ISODate));
    // The order in which the store gives the keys is not part of what is tested.
    names.sort();
    EXPECT_EQ(names.join(QLatin1Char('\n')).toStdString(),
              "Desktop 7 2024-05-06T07:08:09Z\nLaptop 8 2024-05-06T07:08:09Z");

    const QString output = operation->progress().output();
    EXPECT_TRUE(
        output.contains(beanstalkServer.url().toString() + QStringLiteral("/api/public_keys.json?user_id=1")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Fetched 2 public keys"))) << output.toStdString();
    // The output may be shown or copied, so neither the token nor key text belongs in it.
    // "AAAAC3Nza" begins the text of all three keys, so one search covers them.
    EXPECT_FALSE(output.contains(QString::fromLatin1(Token))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("AAAAC3Nza"))) << output.toStdString();
}
