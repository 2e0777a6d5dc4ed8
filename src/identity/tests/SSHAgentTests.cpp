/*
 * Checks key loading and passphrase storage against a keyring daemon and an SSH agent started for
 * the purpose. In a normal run the plain test at the top runs the fixture's tests again on a
 * private session bus and reports their joint result. The keyring lives as long as the suite, so
 * items stored by one test remain for the next, and the tests keep apart by service name and key
 * path. The agent is new for each test.
 */
#include "KDKeychain.h"
#include "PrivateSessionBus.h"
#include "SSHKeyPair.h"
#include "TemporaryKeyring.h"
#include "TemporarySSHAgent.h"
#include "VLSSHAgent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A keyring daemon with an unlocked login collection on the private bus, one for the suite since
// libsecret keeps its session with the first daemon it met, and an agent on a socket of each
// test's own, ended with the test.
class SSHAgentOnPrivateBusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // On any other bus the optional stays empty, so the macro that opens SetUp has to leave
        // before keyring() is dereferenced.
        if (PrivateSessionBus::isRunningOnPrivateBus())
            keyring().emplace();
    }
    static void TearDownTestSuite() { keyring().reset(); }
    static std::optional<TemporaryKeyring>& keyring()
    {
        // A function-local static needs no definition outside the class; TearDownTestSuite empties
        // it, so the daemon does not wait for static destruction at exit.
        static std::optional<TemporaryKeyring> keyring;
        return keyring;
    }

    void SetUp() override
    {
        RUN_ONLY_ON_PRIVATE_BUS();
        ASSERT_TRUE(keyring()->isReady()) << keyring()->failure().toStdString();
        m_agent.emplace();
        ASSERT_TRUE(m_agent->isRunning()) << m_agent->error().toStdString();
    }
    // gtest calls this even after a skipped or failed SetUp; resetting an empty optional then does
    // nothing.
    void TearDown() override { m_agent.reset(); }
    static SSHKeyPair makeKey(const QString& name, const QString& passphrase)
    {
        return SSHKeyPair(QDir(QDir::homePath()).filePath(name), passphrase, name);
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/vlssh-XXXXXX")};
    std::optional<TemporarySSHAgent> m_agent;
};

} // namespace

TEST(VLSSHAgent, loadsKeysAndKeepsPassphrasesInTheKeychainOnlyOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    // The filter names the fixture's suite, not this test's own, so the second run cannot start a
    // third. Its output is printed only when that run fails.
    QByteArray output;
    EXPECT_TRUE(
        PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("SSHAgentOnPrivateBusTest.*"), &output))
        << output.constData();
}

TEST_F(SSHAgentOnPrivateBusTest, theKeychainKeepsGenericAndInternetPasswords)
{
    const QString account = QStringLiteral("/home/ädä/.ssh/id: work");
    ErrorPtr error;
    // The text after << is evaluated only when the check fails, so error is dereferenced only in
    // that case.
    ASSERT_TRUE(KDKeychain::setGenericPassword("first", QStringLiteral("Velto Test"), account, &error))
        << error->debugDescription().toStdString();
    ASSERT_TRUE(KDKeychain::setGenericPassword("sécond", QStringLiteral("Velto Test"), account, &error));
    EXPECT_EQ(KDKeychain::genericPassword(QStringLiteral("Velto Test"), account, nullptr),
              QByteArray("sécond"))
        << "a second write replaces the secret";
    const auto items = KDKeychain::genericItems(QStringLiteral("Velto Test"), nullptr);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1);
    EXPECT_EQ(items->first().account, account);
    EXPECT_FALSE(KDKeychain::genericPassword(QStringLiteral("Velto Test"), QStringLiteral("other"), &error));
    EXPECT_TRUE(
        error->is(QString::fromLatin1(KDKeychainErrorDomain), int(KDKeychainErrorCode::ItemNotFound)));

    // One server, however its URL is spelt.
    ASSERT_TRUE(KDKeychain::setInternetPassword(
        "token", QUrl(QStringLiteral("HTTPS://Git.Example.com:443/team/")), QStringLiteral("ada"), nullptr));
    // The stored URL differs in letter case, in the spelt-out port 443, the default for https, and
    // in the final slash; port 8443 below names another server and must miss.
    EXPECT_EQ(KDKeychain::internetPassword(QUrl(QStringLiteral("https://git.example.com/team")),
                                           QStringLiteral("ada"), nullptr),
              QByteArray("token"));
    EXPECT_FALSE(KDKeychain::internetPassword(QUrl(QStringLiteral("https://git.example.com:8443/team")),
                                              QStringLiteral("ada"), nullptr));
    // The user and password, the query, the fragment and the last slash go, and Host becomes host.
    EXPECT_EQ(KDKeychain::normalizedServerURL(QUrl(QStringLiteral("https://u:p@Host.example.com/a/?q#f"))),
              "https://host.example.com/a");
}

TEST_F(SSHAgentOnPrivateBusTest, aKeyIsLoadedWithItsPassphraseFromTheKeychainAndAWrongOneIsRefused)
{
    const QString passphrase = QStringLiteral("correct horse ünïcode");
    const SSHKeyPair keyPair = makeKey(QStringLiteral("id_velto"), passphrase);
    ASSERT_TRUE(keyPair.isMade()) << keyPair.error().toStdString();
    const QString key = keyPair.path();
    const VLSSHAgent agent(QStringLiteral(VELTO_ASKPASS_PATH));
    ASSERT_TRUE(agent.isRunning());
    EXPECT_EQ(agent.loadedKeyFingerprints(nullptr), QStringList());

    ErrorPtr error;
    EXPECT_FALSE(agent.addPrivateKey(key, &error)) << "no passphrase in the keychain yet";
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(QString::fromLatin1(VLSSHAgentErrorDomain), int(VLSSHAgentErrorCode::KeyNotAdded)));

    // The key's path is the account name under which the load looks for the passphrase; a wrong
    // one must fail with the same code as a missing one.
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        "wrong", QString::fromLatin1(VLSSHKeyPassphraseKeychainService), key, nullptr));
    EXPECT_FALSE(agent.addPrivateKey(key, &error));
    EXPECT_TRUE(error->is(QString::fromLatin1(VLSSHAgentErrorDomain), int(VLSSHAgentErrorCode::KeyNotAdded)));
    EXPECT_FALSE(error->localizedFailureReason().isEmpty()) << error->debugDescription().toStdString();
    EXPECT_FALSE(error->debugDescription().contains(QLatin1String("wrong")));

    // Same service and account as before, so this replaces the wrong passphrase and needs no
    // removal first.
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        passphrase.toUtf8(), QString::fromLatin1(VLSSHKeyPassphraseKeychainService), key, nullptr));
    ASSERT_TRUE(agent.addPrivateKey(key, &error)) << error->debugDescription().toStdString();
    EXPECT_EQ(agent.loadedKeyFingerprints(nullptr), QStringList{keyPair.fingerprint(QStringLiteral("md5"))});

    // The passphrase is in no file of the home, the keyring's own included.
    QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The search is for the UTF-8 bytes, the form in which the passphrase was stored; files that
    // cannot be opened are passed over.
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(file.readAll().contains(passphrase.toUtf8())) << file.fileName().toStdString();
        }
    }

    // Without an agent.
    qputenv("SSH_AUTH_SOCK", QFile::encodeName(m_dir.filePath(QStringLiteral("none.sock"))));
    // The agent object was made before the variable changed, so it has to look at SSH_AUTH_SOCK
    // again here. The change holds for the whole process, hence this step comes after all that
    // need the running agent.
    EXPECT_FALSE(agent.isRunning());
    EXPECT_FALSE(agent.addPrivateKey(key, &error));
    EXPECT_TRUE(
        error->is(QString::fromLatin1(VLSSHAgentErrorDomain), int(VLSSHAgentErrorCode::AgentNotRunning)));
}

TEST_F(SSHAgentOnPrivateBusTest, aPassphraseKeptUnderTheEarlierNameMovesToTheCurrentOneAtItsFirstLookup)
{
    const QString passphrase = QStringLiteral("kept by an earlier build");
    const SSHKeyPair keyPair = makeKey(QStringLiteral("id_earlier"), passphrase);
    ASSERT_TRUE(keyPair.isMade()) << keyPair.error().toStdString();
    const QString key = keyPair.path();
    const QString earlierService = QStringLiteral("Velto SSH Key");
    const QString current = QString::fromLatin1(VLSSHKeyPassphraseKeychainService);
    // The earlier build named the key as it was given, not by its normal path.
    const QString givenPath = QDir::homePath() + QStringLiteral("/./id_earlier");
    // Both paths lead to one file but differ as text, /./id_earlier against /id_earlier, so a
    // plain comparison of account names would miss this item.
    ASSERT_TRUE(KDKeychain::setGenericPassword(passphrase.toUtf8(), earlierService, givenPath, nullptr));
    ASSERT_TRUE(KDKeychain::setGenericPassword("of another key", earlierService,
                                               QDir::homePath() + QStringLiteral("/id_other"), nullptr));

    const VLSSHAgent agent(QStringLiteral(VELTO_ASKPASS_PATH));
    ErrorPtr error;
    // Nothing is stored under the current service for this key yet, so the load can succeed only
    // by way of the earlier item.
    ASSERT_TRUE(agent.addPrivateKey(key, &error)) << error->debugDescription().toStdString();
    EXPECT_EQ(KDKeychain::genericPassword(current, key, nullptr), passphrase.toUtf8());
    const auto earlierItems = KDKeychain::genericItems(earlierService, nullptr);
    ASSERT_TRUE(earlierItems);
    ASSERT_EQ(earlierItems->size(), 1) << "only the moved item goes";
    EXPECT_EQ(earlierItems->first().account, QDir::homePath() + QStringLiteral("/id_other"));
    EXPECT_FALSE(
        KDKeychain::genericPassword(current, QDir::homePath() + QStringLiteral("/id_other"), nullptr));
}
