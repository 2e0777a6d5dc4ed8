/*
 * Checks the names under which secrets are filed, the reading, replacing and removing of them, and
 * how keychain calls end when the keyring is silent, locked, prompting or restarted. The tests
 * that need a keyring are started by the CredentialsStoreSuite tests, one filter each on a private
 * bus; the keyring states get buses of their own because they change the daemon or what it talks
 * to. Where the keyring prompts, the main thread plays the desktop's prompter while a second
 * thread makes the blocking call. The tests of names and of the credentials type run directly,
 * without a bus.
 */
#include "ErrorDescription.h"
#include "HeldKeyringDaemon.h"
#include "KDKeychain.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "VLSecretRedactor.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsStore.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <signal.h>
#include <thread>

namespace {

using Type = VLServiceType;
using Store = VLServiceAccountCredentialsStore;

// Without an apiURL the address that the type's constructor chose stays in place. Inside the
// function the variable hides the function of the same name.
VLServiceAccountCredentials credentials(Type type, const QString& username, const char* apiURL = nullptr)
{
    VLServiceAccountCredentials credentials(type);
    credentials.username = username;
    if (apiURL)
        credentials.serviceAPIURL = QUrl(QString::fromLatin1(apiURL));
    return credentials;
}

// The keychain on a daemon of its own, on a private session bus.
class CredentialsStore : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    }

    Store store;
};

} // namespace

// The dot in the filter limits the inner run to the fixture's tests: CredentialsStoreSuite and
// CredentialsStoreNames do not match, so this test does not start itself again.
TEST(CredentialsStoreSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("CredentialsStore.*"), &output))
        << output.constData();
}

// The daemon is held during this test, so tests sharing its bus could fail for no reason of their
// own.
TEST(CredentialsStoreSuite, aKeyringThatStopsAnsweringRunsOnAPrivateBusOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("StoppedKeyring.*"), &output))
        << output.constData();
}

// The test locks the login keyring and does not unlock it again; on a shared bus the tests after
// it would find their items locked.
TEST(CredentialsStoreSuite, aLockedKeyringRunsOnAPrivateBusOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("LockedKeyring.*"), &output))
        << output.constData();
}

// Besides locking the keyring, this test takes the bus name of the desktop's prompter, which on a
// shared bus would answer the prompts of other tests too.
TEST(CredentialsStoreSuite, aKeyringThatPromptsRunsOnAPrivateBusOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PromptingKeyring.*"), &output))
        << output.constData();
}

// The daemon is ended and started anew here, which would pull the keyring from under any test on
// the same bus.
TEST(CredentialsStoreSuite, aKeyringStartedAgainLockedRunsOnAPrivateBusOfItsOwn)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("RestartedKeyring.*"), &output))
        << output.constData();
}

// A keyring that stops answering (a hung daemon, a prompt on a screen nobody watches) fails a
// read and a write within the keychain's own deadline instead of holding the caller for
// D-Bus's 25 s a message; once it answers again the keychain serves as before.
TEST(StoppedKeyring, failsKeychainCallsWithinTheDeadlineAndServesAgainOnceItAnswers)
{
    SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    const QString service = QStringLiteral("Velto:Deadline");
    ErrorPtr error;
    // Stored while the daemon still answers. The read in the loop thus has an item to find, and
    // its failure can only come from the silence.
    ASSERT_TRUE(KDKeychain::setGenericPassword("secret", service, QStringLiteral("ada"), &error))
        << describe(error);

    HeldKeyringDaemon keyring;
    ASSERT_TRUE(keyring.hold());
    // The read comes first, then the write, as each goes through the keychain by its own path and
    // must keep the deadline by itself.
    for (const bool writes : {false, true}) {
        QElapsedTimer timer;
        timer.start();
        // A new error for each round, so that the one from the read cannot stand in for a missing
        // one from the write.
        ErrorPtr stopped;
        const bool answered =
            writes ? KDKeychain::setGenericPassword("other", service, QStringLiteral("ada"), &stopped)
                   : KDKeychain::genericPassword(service, QStringLiteral("ada"), &stopped).has_value();
        EXPECT_FALSE(answered);
        // The bound leaves room above the keychain's deadline of ten seconds and stays below the
        // 25 seconds of a single D-Bus message, so a call that waits for D-Bus fails here.
        EXPECT_LT(timer.elapsed(), 20000) << (writes ? "write" : "read");
        ASSERT_TRUE(stopped);
        EXPECT_EQ(stopped->domain(), QString::fromLatin1(KDKeychainErrorDomain));
        // ItemNotFound would be wrong here: the item exists, only the service cannot be asked.
        EXPECT_EQ(stopped->code(), int(KDKeychainErrorCode::ServiceUnavailable)) << describe(stopped);
    }

    keyring.release();
    // Asks only that an item can be read again, not whether it holds secret or other.
    EXPECT_TRUE(KDKeychain::genericPassword(service, QStringLiteral("ada"), &error)) << describe(error);
}

// A locked keyring keeps its items: a read it cannot answer says the keyring is locked, never that
// the item is gone, which would send the user to enter a token the keychain still holds.
TEST(LockedKeyring, aReadSaysTheKeyringIsLockedNotThatTheItemIsMissing)
{
    SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    const QString service = QStringLiteral("Velto:Locked");
    ErrorPtr error;
    ASSERT_TRUE(KDKeychain::setGenericPassword("secret", service, QStringLiteral("ada"), &error))
        << describe(error);
    // Locks the keyring over the Secret Service interface directly, since the lock has to come
    // from outside the keychain class under test.
    QDBusInterface secrets(QStringLiteral("org.freedesktop.secrets"),
                           QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    // The Lock method takes an array of object paths, so even a single collection has to be passed
    // as a list.
    const QList<QDBusObjectPath> login{QDBusObjectPath("/org/freedesktop/secrets/collection/login")};
    const QDBusMessage locked = secrets.call(QStringLiteral("Lock"), QVariant::fromValue(login));
    // An error reply would mean that the keyring is still open, and the read below would succeed
    // for that reason.
    ASSERT_EQ(locked.type(), QDBusMessage::ReplyMessage) << locked.errorMessage().toStdString();

    ErrorPtr lockedError;
    EXPECT_FALSE(KDKeychain::genericPassword(service, QStringLiteral("ada"), &lockedError));
    ASSERT_TRUE(lockedError);
    EXPECT_EQ(lockedError->code(), int(KDKeychainErrorCode::ServiceUnavailable)) << describe(lockedError);
    EXPECT_TRUE(lockedError->localizedFailureReason().contains("locked")) << describe(lockedError);
    // The opposite case: an account that was never stored still reads as missing while the keyring
    // is locked. Without it, a keychain that answered "locked" to everything would pass.
    ErrorPtr missing;
    EXPECT_FALSE(KDKeychain::genericPassword(service, QStringLiteral("nobody"), &missing));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), int(KDKeychainErrorCode::ItemNotFound)) << describe(missing);
}

namespace {

// The desktop's password prompt, shown and not answered yet: it takes the keyring's calls and
// answers none until it is closed; or closed by its user at once.
class UnansweredPrompter : public QDBusVirtualObject {
public:
    explicit UnansweredPrompter(bool closesAtOnce = false)
        : m_closesAtOnce(closesAtOnce)
    {
    }
    // Returning true tells Qt that the message is dealt with; on false Qt would answer the caller
    // itself with an error. A call that is only kept in m_calls leaves its sender waiting for a
    // reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The mutex guards m_calls, which handleMessage, wasAsked and close share, so that they
        // may be called from different threads.
        const std::lock_guard lock(m_mutex);
        if (m_closesAtOnce)
            connection.send(message.createErrorReply(QDBusError::Failed, QStringLiteral("closed")));
        else
            m_calls.append(message);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }
    // True only while calls are being held. After close(), or with a prompter that closes at once,
    // it is false even if the keyring did ask, so a test has to call it before close().
    bool wasAsked()
    {
        const std::lock_guard lock(m_mutex);
        return !m_calls.isEmpty();
    }
    // Answers each held call with an error, as a dismissed prompt would, then empties the list so
    // that none is answered twice. A call arriving later is held again.
    void close(QDBusConnection& bus)
    {
        const std::lock_guard lock(m_mutex);
        for (const QDBusMessage& call : m_calls)
            bus.send(call.createErrorReply(QDBusError::Failed, QStringLiteral("closed")));
        m_calls.clear();
    }

private:
    const bool m_closesAtOnce;
    std::mutex m_mutex;
    QList<QDBusMessage> m_calls;
};

// Returns 0 when no process owns the keyring's bus name. Asking the bus for a process ID does not
// start the service, so the question itself cannot bring back a daemon that has just ended.
qint64 keyringProcessID()
{
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
    return pid.isValid() ? qint64(pid.value()) : 0;
}

// Waits in either direction, for the keyring to appear or to go, and returns as soon as the state
// is reached. It looks every 20 ms and gives up with false after ten seconds.
bool waitForKeyring(bool running)
{
    const QDeadlineTimer deadline(10000);
    while ((keyringProcessID() != 0) != running)
        if (deadline.hasExpired())
            return false;
        else
            QThread::msleep(20);
    return true;
}

} // namespace

// A keyring that asks for its password (locked here; a new keyring asks for one to be chosen) is
// given the time a person takes to type it, longer than the deadline of a keyring that does not
// answer at all: the write is not failed while the prompt is on the screen.
TEST(PromptingKeyring, aWriteWaitsForThePasswordPromptPastTheDeadlineOfASilentKeyring)
{
    SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    UnansweredPrompter prompter;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // SubPath hands the prompter the calls to objects below this path as well as those to the path
    // itself.
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/gnome/keyring/Prompter"), &prompter,
                                          QDBusConnection::SubPath));
    // The keyring finds its prompter by this name, so it has to be taken before the write makes
    // the keyring ask.
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.gnome.keyring.SystemPrompter")));
    QDBusInterface secrets(QStringLiteral("org.freedesktop.secrets"),
                           QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    const QList<QDBusObjectPath> login{QDBusObjectPath("/org/freedesktop/secrets/collection/login")};
    const QDBusMessage locked = secrets.call(QStringLiteral("Lock"), QVariant::fromValue(login));
    ASSERT_EQ(locked.type(), QDBusMessage::ReplyMessage) << locked.errorMessage().toStdString();

    // Written by the writer thread and read by this one while both run, hence atomic. The error
    // needs no such care because it is read only after the join.
    std::atomic<bool> ended{false};
    ErrorPtr error;
    // The write blocks until the prompt is dealt with. Made on this thread it would keep the
    // prompter from being served.
    std::thread writer([&] {
        KDKeychain::setGenericPassword("secret", QStringLiteral("Velto:Prompt"), QStringLiteral("ada"),
                                       &error);
        ended = true;
    });
    // Past the ten seconds a silent keyring is given.
    const QDeadlineTimer typing(12000);
    // Runs the full twelve seconds only while the write is still waiting; a write that ends early
    // ends the loop and fails the test without further delay.
    while (!typing.hasExpired() && !ended) {
        // Lets Qt deliver the keyring's calls to the prompter.
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    // Copied before the prompt is closed, because closing it ends the write and sets the flag in
    // any case.
    const bool endedWhileThePromptShowed = ended;
    // Asked before close(), which empties the list behind it. It is an EXPECT because leaving the
    // test before the join would destroy a running thread and terminate the program.
    EXPECT_TRUE(prompter.wasAsked()) << "the keyring asked for no password";
    // Closed unanswered, the prompt ends the write.
    prompter.close(bus);
    writer.join();
    EXPECT_FALSE(endedWhileThePromptShowed) << describe(error);
    ASSERT_TRUE(error);
    // The error must be that of the closed prompt; a reason counting seconds would be that of a
    // deadline that ran out.
    EXPECT_FALSE(error->localizedFailureReason().contains(QStringLiteral("seconds"))) << describe(error);
}

// A keyring loaded from its file locked, as when the desktop starts again, shows its items'
// attributes hashed and their schema as the generic one: a token stored before is still found,
// the read asks for the keyring's password (the prompt closed here) and says the keyring is
// locked, never that the token is missing, which would send the user to enter it anew.
TEST(RestartedKeyring, aTokenInAKeyringLoadedLockedReadsAsLockedNotMissing)
{
    SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
    const QString service = QStringLiteral("Velto:Restarted");
    ErrorPtr error;
    // Stored while the keyring is open, so that the daemon started later finds the token in its
    // file.
    ASSERT_TRUE(KDKeychain::setGenericPassword("secret", service, QStringLiteral("ada"), &error))
        << describe(error);
    // This prompter refuses each request at once, so the read ends without anyone typing a
    // password.
    UnansweredPrompter prompter(true);
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/gnome/keyring/Prompter"), &prompter,
                                          QDBusConnection::SubPath));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.gnome.keyring.SystemPrompter")));

    // The keyring starts again without its password, from the files under this test's home.
    ::kill(pid_t(keyringProcessID()), SIGTERM);
    // The old daemon must have left the bus first, or the new one would find the name still taken.
    ASSERT_TRUE(waitForKeyring(false));
    QProcess daemon;
    daemon.start(QStringLiteral("gnome-keyring-daemon"),
                 {QStringLiteral("--start"), QStringLiteral("--components=secrets")});
    // The process started here ends once it has put the daemon in the background. Its end does not
    // yet mean that the keyring is on the bus, which is why a second wait follows.
    ASSERT_TRUE(daemon.waitForFinished(10000));
    ASSERT_TRUE(waitForKeyring(true));
    // The daemon in the background outlives the QProcess that started it. The destructor ends it
    // on every way out of the test, a failed ASSERT included.
    struct Stop {
        ~Stop() { ::kill(pid_t(keyringProcessID()), SIGTERM); }
    } stop;
    // libsecret's session was with the keyring that ended.
    void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD);
    // With RTLD_NOLOAD the handle is null unless the library is loaded already. The call below
    // thus reaches the copy the keychain itself uses and not a second one with a state of its own.
    ASSERT_TRUE(library);
    const auto disconnect = reinterpret_cast<void (*)()>(::dlsym(library, "secret_service_disconnect"));
    ASSERT_TRUE(disconnect);
    // Drops the service object libsecret keeps for the process, so that the read below opens a
    // session with the new daemon.
    disconnect();

    ErrorPtr locked;
    // Starts as true, so the check for false passes only if the reader really ran and found no
    // token.
    std::atomic<bool> read{true};
    std::atomic<bool> ended{false};
    // On a thread of its own, so that this one answers as the prompt.
    std::thread reader([&] {
        read = KDKeychain::genericPassword(service, QStringLiteral("ada"), &locked).has_value();
        // Set last: once the loop below sees it, the result has been written.
        ended = true;
    });
    // The loop has no limit of its own and relies on the read to end, which the refused prompt
    // brings about.
    while (!ended) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    // The error is plain shared data, so it may be looked at only after the reader has ended.
    reader.join();
    EXPECT_FALSE(read);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->code(), int(KDKeychainErrorCode::ServiceUnavailable)) << describe(locked);
    EXPECT_TRUE(locked->localizedFailureReason().contains(QStringLiteral("locked"))) << describe(locked);
}

// The askpass helper and earlier runs find tokens under these names: they are binding.
TEST(CredentialsStoreNames, tokenIdentifiersKeychainURLsAndKeyNames)
{
    // The middle part of a name depends on the service. Public GitHub and GitLab have none, a
    // named account such as corp contributes its name, and a private service without a name its
    // API URL. Some types share or change their label: GitLabCEEE is filed as GitLab and Custom as
    // Private.
    const struct {
        Type type;
        const char* apiURL;
        const char* accountName;
        const char* identifier;
    } rows[] = {
        {Type::GitHub, "https://api.github.com/", "", "Velto:GitHub:jdoe:PersonalAccessToken"},
        {Type::GitHubEnterprise, "https://ghe.example.com/api/v3/", "corp",
         "Velto:GitHub Enterprise:corp:jdoe:PersonalAccessToken"},
        {Type::GitHubEnterprise, "https://ghe.example.com/api/v3/", "",
         "Velto:GitHub Enterprise:https://ghe.example.com/api/v3/:jdoe:PersonalAccessToken"},
        {Type::GitLab, "https://gitlab.com/api/v4/", "", "Velto:GitLab:jdoe:PersonalAccessToken"},
        {Type::GitLabCEEE, "https://git.example.com:8443/", "",
         "Velto:GitLab:https://git.example.com:8443/:jdoe:PersonalAccessToken"},
        {Type::Custom, "ssh://h.example/", "", "Velto:Private:ssh://h.example/:jdoe:PersonalAccessToken"},
        {Type::AzureDevOps, "https://dev.azure.com/", "org",
         "Velto:Azure DevOps:org:jdoe:PersonalAccessToken"},
    };
    for (const auto& row : rows) {
        auto c = credentials(row.type, QStringLiteral("jdoe"), row.apiURL);
        c.accountName = QString::fromLatin1(row.accountName);
        EXPECT_EQ(Store::accessTokenIdentifier(c), QLatin1String(row.identifier));
        // Both identifiers differ in the last word alone, so one table serves for the two kinds of
        // token.
        EXPECT_EQ(Store::refreshTokenIdentifier(c),
                  QString::fromLatin1(row.identifier)
                      .replace(QStringLiteral("PersonalAccessToken"), QStringLiteral("RefreshToken")));
        EXPECT_EQ(Store::tokenAccount(c), QStringLiteral("jdoe"));
    }

    // Each row shows a part of the normalising: the host becomes lower case, svn+ssh becomes ssh,
    // the standard ports 443 and 22 are dropped while 2222 and 8080 stay, and a closing slash goes
    // but the path before it remains.
    const struct {
        const char* host;
        const char* user;
        const char* server;
    } urls[] = {
        {"https://Git.Example.com:443/", "me", "https://git.example.com"},
        {"svn+ssh://h.example:2222/repos", "me", "ssh://h.example:2222/repos"},
        {"ssh://h.example:22", "me", "ssh://h.example"},
        {"http://h.example:8080/base/", "a b@c:d", "http://h.example:8080/base"},
    };
    for (const auto& row : urls) {
        const QUrl url =
            Store::credentialsStoreURL(QUrl(QString::fromLatin1(row.host)), QString::fromUtf8(row.user));
        EXPECT_EQ(KDKeychain::normalizedServerURL(url), QLatin1String(row.server)) << row.host;
        // The user travels inside the URL and must come back unchanged, even one like "a b@c:d"
        // whose characters have a meaning of their own there.
        EXPECT_EQ(url.userName(), QString::fromUtf8(row.user)) << row.host;
    }
    EXPECT_EQ(Store::privateKeyGenericPasswordServiceName(), QStringLiteral("com.kadrano.Velto2.PrivateKey"));
    // The path is cleaned before it becomes a name: going up from .ssh and back into it gives
    // /home/me/.ssh/id. One key thus has one item, however its path was written.
    EXPECT_EQ(Store::privateKeyGenericPasswordAccountName(
                  QUrl::fromLocalFile(QStringLiteral("/home/me/.ssh/../.ssh/id"))),
              QStringLiteral("/home/me/.ssh/id"));
}

// Each write lands under exactly the names the askpass helper and the doctor look up.
TEST_F(CredentialsStore, eachSecretIsWrittenUnderItsBindingNames)
{
    auto c = credentials(Type::GitLabCEEE, QStringLiteral("jdoe"), "https://git.example.com/");
    c.password = QStringLiteral("pass-1");
    c.accessToken = QStringLiteral("token-1");
    c.refreshToken = QStringLiteral("refresh-1");
    ErrorPtr error;
    ASSERT_TRUE(store.createOrUpdateAPIPassword(c, &error)) << describe(error);
    // The same password is filed a second time, now for the git remote. Given as svn+ssh, it must
    // be found below under ssh.
    ASSERT_TRUE(
        store.createOrUpdateGitRemotePassword(QUrl(QStringLiteral("svn+ssh://git.example.com")), c, &error));
    ASSERT_TRUE(store.createOrUpdateAccessToken(c, &error)) << describe(error);
    ASSERT_TRUE(store.createOrUpdateRefreshToken(c, &error)) << describe(error);
    // A passphrase is filed under the path of its key and not under the account, so it takes no
    // credentials.
    ASSERT_TRUE(store.createOrUpdatePasswordForPrivateKey(
        QStringLiteral("phrase"), QUrl::fromLocalFile(QStringLiteral("/k/id")), &error));

    EXPECT_EQ(KDKeychain::internetPassword(QUrl(QStringLiteral("https://git.example.com")),
                                           QStringLiteral("jdoe"), nullptr),
              QByteArray("pass-1"));
    EXPECT_EQ(KDKeychain::internetPassword(QUrl(QStringLiteral("ssh://git.example.com")),
                                           QStringLiteral("jdoe"), nullptr),
              QByteArray("pass-1"));
    EXPECT_EQ(KDKeychain::genericPassword(
                  QStringLiteral("Velto:GitLab:https://git.example.com/:jdoe:PersonalAccessToken"),
                  QStringLiteral("jdoe"), nullptr),
              QByteArray("token-1"));
    EXPECT_EQ(
        KDKeychain::genericPassword(QStringLiteral("Velto:GitLab:https://git.example.com/:jdoe:RefreshToken"),
                                    QStringLiteral("jdoe"), nullptr),
        QByteArray("refresh-1"));
    EXPECT_EQ(KDKeychain::genericPassword(QStringLiteral("com.kadrano.Velto2.PrivateKey"),
                                          QStringLiteral("/k/id"), nullptr),
              QByteArray("phrase"));

    // An update replaces the secret in place.
    c.accessToken = QStringLiteral("token-2");
    ASSERT_TRUE(store.createOrUpdateAccessToken(c, &error));
    EXPECT_EQ(store.accessToken(c, &error), QStringLiteral("token-2"));
    // Listing by identifier would show a second item if the update had added one next to the old.
    const auto items = KDKeychain::genericItems(Store::accessTokenIdentifier(c), nullptr);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 1);

    // The daemon keeps its secrets encrypted: no file of the home holds one in the clear.
    for (QDirIterator it(ServicesKeyring::homePath(), QDir::Files | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            // The raw bytes are searched, so the check does not depend on the format of the
            // keyring's files. Files that cannot be opened are passed over.
            const QByteArray content = file.readAll();
            // The list has token-2 because token-1 was replaced above.
            for (const char* secret : {"pass-1", "token-2", "refresh-1", "phrase"})
                EXPECT_FALSE(content.contains(secret))
                    << file.fileName().toStdString() << " holds " << secret;
        }
    }
}

TEST_F(CredentialsStore, userNamesRoundTripAndUnsafeNamesOrSecretsAreRefused)
{
    // The names hold what could break a lookup: the colon that also separates the parts of an
    // identifier, the @ of a URL, a space, and letters outside ASCII.
    for (const QString& name : {QStringLiteral("a:b"), QStringLiteral("me@corp"), QStringLiteral("Jane Doe"),
                                QStringLiteral("jürgen"), QStringLiteral("名前")}) {
        auto c = credentials(Type::Stash, name, "https://stash.example.com/");
        // The secret repeats the user name, so a value read from another user's item would not
        // match.
        c.password = QStringLiteral("pw ") + name;
        c.accessToken = QStringLiteral("tok ") + name;
        ErrorPtr error;
        ASSERT_TRUE(store.createOrUpdateAPIPassword(c, &error)) << describe(error);
        ASSERT_TRUE(store.createOrUpdateAccessToken(c, &error)) << describe(error);
        EXPECT_EQ(store.apiPassword(c, &error), c.password) << name.toStdString();
        EXPECT_EQ(store.accessToken(c, &error), c.accessToken) << name.toStdString();
    }

    // A tab is a control character, and one in the user name is enough for the store to refuse the
    // credentials.
    auto control = credentials(Type::Stash, QStringLiteral("me\tyou"), "https://stash.example.com/");
    control.password = QStringLiteral("pw");
    auto newline = credentials(Type::Stash, QStringLiteral("me"), "https://stash.example.com/");
    // git's credential protocol has one attribute per line, so this password would add a user name
    // line of its own.
    newline.password = QStringLiteral("pw\nusername=other");
    // The length of 3 is needed to keep the zero byte inside the token; without it the conversion
    // would stop after the t.
    newline.accessToken = QString::fromUtf8("t\0k", 3);
    for (const auto* refused : {&control, &newline}) {
        ErrorPtr error;
        EXPECT_FALSE(store.createOrUpdateAPIPassword(*refused, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), 2);
    }
    ErrorPtr error;
    EXPECT_FALSE(store.createOrUpdateAccessToken(newline, &error));
    // The refusal has to come before the keychain is touched: no item may exist for the user me,
    // not even one with a shortened password.
    EXPECT_FALSE(KDKeychain::internetPassword(QUrl(QStringLiteral("https://stash.example.com")),
                                              QStringLiteral("me"), nullptr));
}

TEST_F(CredentialsStore, aMissingItemIsEmptyWithTheKeychainsErrorAndRemovalDeletes)
{
    auto c = credentials(Type::GitHub, QStringLiteral("ghost"));
    ErrorPtr error;
    // An empty result alone does not say why; the domain and code checked next tell a missing item
    // from a keychain that could not answer.
    EXPECT_FALSE(store.accessToken(c, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QLatin1String(KDKeychainErrorDomain));
    EXPECT_EQ(error->code(), int(KDKeychainErrorCode::ItemNotFound));

    c.password = QStringLiteral("p");
    c.accessToken = QStringLiteral("t");
    c.refreshToken = QStringLiteral("r");
    const QUrl remote(QStringLiteral("https://github.com"));
    ASSERT_TRUE(store.createOrUpdateAPIPassword(c, &error));
    ASSERT_TRUE(store.createOrUpdateGitRemotePassword(remote, c, &error));
    ASSERT_TRUE(store.createOrUpdateAccessToken(c, &error));
    ASSERT_TRUE(store.createOrUpdateRefreshToken(c, &error));
    // Three calls for four items: the API and the git remote password are removed one by one, the
    // access and refresh tokens together.
    EXPECT_TRUE(store.removeAPIPassword(c, &error)) << describe(error);
    EXPECT_TRUE(store.removeGitRemotePassword(remote, c, &error)) << describe(error);
    EXPECT_TRUE(store.removeTokens(c, &error)) << describe(error);
    EXPECT_FALSE(store.apiPassword(c, nullptr));
    EXPECT_FALSE(store.gitRemotePassword(remote, c, nullptr));
    EXPECT_FALSE(store.accessToken(c, nullptr));
    EXPECT_FALSE(store.refreshToken(c, nullptr));
    // Removing again is no failure.
    EXPECT_TRUE(store.removeTokens(c, &error)) << describe(error);
}

TEST(ServiceAccountCredentials, defaultsMaskedDescriptionAndEquality)
{
    // The constructor fills in what depends on the type, here the API address and whether the
    // token also serves HTTP remotes, which is on for Bitbucket and off for Beanstalk.
    VLServiceAccountCredentials bitbucket(Type::Bitbucket);
    EXPECT_EQ(bitbucket.serviceAPIURL, QUrl(QStringLiteral("https://api.bitbucket.org/")));
    EXPECT_TRUE(bitbucket.usesAccessTokenForHTTPRemoteURLs);
    EXPECT_FALSE(VLServiceAccountCredentials(Type::Beanstalk).usesAccessTokenForHTTPRemoteURLs);

    bitbucket.username = QStringLiteral("me");
    bitbucket.authenticationMethod = VLServiceAccountAuthenticationMethod::AccessToken;
    bitbucket.password = QStringLiteral("hunter2");
    bitbucket.accessToken = QStringLiteral("tok-secret");
    // The text may show the user name and must show the mask, so that a reader sees that a secret
    // is set without seeing which.
    const QString description = bitbucket.description();
    EXPECT_FALSE(description.contains(QLatin1String("hunter2")));
    EXPECT_FALSE(description.contains(QLatin1String("tok-secret")));
    EXPECT_TRUE(description.contains(QLatin1String(VLRedactedText)));
    EXPECT_TRUE(description.contains(QLatin1String("me")));
    // The method appears as readable text instead of its number, which makes this wording part of
    // what is checked.
    const QVariantMap dictionary = bitbucket.dictionaryRepresentation();
    EXPECT_EQ(dictionary.value(QStringLiteral("authenticationMethod")).toString(),
              QStringLiteral("Access Token"));
    // Searches every value for the end of tok-secret, so the token may not turn up under any key.
    for (const QVariant& value : dictionary)
        EXPECT_FALSE(value.toString().contains(QLatin1String("secret")));

    VLServiceAccountCredentials other = bitbucket;
    other.serviceAPIVersion = 4;
    other.usesAccessTokenForHTTPRemoteURLs = false;
    // The API version and the use of the token for remotes do not count towards equality, while a
    // changed refresh token does, as the last check shows.
    EXPECT_TRUE(bitbucket.isEqualToServiceAccountCredentials(other));
    other.refreshToken = QStringLiteral("r");
    EXPECT_FALSE(bitbucket.isEqualToServiceAccountCredentials(other));
}
