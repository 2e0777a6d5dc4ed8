/*
 * Tests loading private SSH keys into an agent, with passphrases kept in the keychain. The suite
 * test at the outer level starts the fixture's tests again on a private session bus, and the
 * fixture gives each of them its own agent and key folder. The load helper turns the controller's
 * callback into a plain result by pumping the main queue, after which a test compares three
 * things: the result, the stored passphrase and the number of keys in the agent.
 */
#include "KDKeychain.h"
#include "MainQueuePump.h"
#include "PrivateSessionBus.h"
#include "SSHKeyPair.h"
#include "ServicesKeyring.h"
#include "TemporarySSHAgent.h"
#include "VLSSHAgent.h"
#include "VLServicePrivateSSHKeyController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A real ssh-agent on a socket of the test's own, keys made by ssh-keygen, the
// passphrases in the real keychain on a private bus, read by the real askpass helper.
class PrivateSSHKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        m_agent.emplace();
        ASSERT_TRUE(m_agent->isRunning()) << m_agent->error().toStdString();
        // Kept so that a test that points SSH_AUTH_SOCK elsewhere can set it back.
        m_socket = m_agent->socketPath();
    }
    // Resetting an empty optional does nothing, so this also suits a test whose set-up ended
    // before the agent was made.
    void TearDown() override { m_agent.reset(); }
    QString makeKey(const QString& name, const QString& passphrase) const
    {
        const SSHKeyPair key(m_folder.filePath(name), passphrase);
        EXPECT_TRUE(key.isMade()) << key.error().toStdString();
        return key.path();
    }
    // Waits up to 30 seconds for the callback. Without a passphrase it takes the controller's
    // other entry point, so "none given" stays distinct from an empty one.
    VLServicePrivateSSHKeyController::LoadResult load(const QString& path,
                                                      const std::optional<QString>& passphrase = std::nullopt)
    {
        std::optional<VLServicePrivateSSHKeyController::LoadResult> outcome;
        const auto done = [&](const VLServicePrivateSSHKeyController::LoadResult& result) {
            outcome = result;
        };
        if (passphrase)
            controller.loadPrivateKeyWithPassphrase(path, *passphrase, done);
        else
            controller.loadPrivateKey(path, done);
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value;
        // after a timeout the caller gets a default result and the test has already failed.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 30000));
        return outcome.value_or(VLServicePrivateSSHKeyController::LoadResult{});
    }
    // Passphrases are filed under the key's path, so two key files never share an entry.
    static std::optional<QByteArray> stored(const QString& path)
    {
        return KDKeychain::genericPassword(QString::fromLatin1(VLSSHKeyPassphraseKeychainService), path,
                                           nullptr);
    }
    // A list that cannot be read counts as no keys.
    static qsizetype loadedKeys()
    {
        return VLSSHAgent().loadedKeyFingerprints(nullptr).value_or(QStringList()).size();
    }

    QTemporaryDir m_folder{QStringLiteral("/tmp/vlservicekey-XXXXXX")};
    std::optional<TemporarySSHAgent> m_agent;
    QString m_socket;
    VLServicePrivateSSHKeyController controller{QStringLiteral(VELTO_ASKPASS_PATH)};
};

} // namespace

TEST(PrivateSSHKeySuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The pattern wants a dot right after "PrivateSSHKey", so it does not match PrivateSSHKeySuite
    // and this test does not start itself again.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("PrivateSSHKey.*"), &output))
        << output.constData();
}

// A key with a passphrase asks for it; a wrong one is refused and not kept (the one stored before
// stays); the right one loads the key and is kept for the next time.
TEST_F(PrivateSSHKey, asksForAPassphraseKeepsOnlyOneThatWorksAndLoadsTheKey)
{
    const QString key = makeKey(QStringLiteral("id_locked"), QStringLiteral("open sesame"));
    auto result = load(key);
    EXPECT_TRUE(result.needsPassphrase);
    EXPECT_FALSE(controller.isLoadedPrivateKey(key));

    // An older entry is put in place first, so that the next check can tell "left alone" from both
    // "overwritten" and "removed".
    ASSERT_TRUE(KDKeychain::setGenericPassword(
        "stale", QString::fromLatin1(VLSSHKeyPassphraseKeychainService), key, nullptr));
    result = load(key, QStringLiteral("wrong"));
    EXPECT_TRUE(result.needsPassphrase);
    EXPECT_EQ(stored(key), QByteArray("stale"));
    EXPECT_EQ(loadedKeys(), 0);

    result = load(key, QStringLiteral("open sesame"));
    EXPECT_EQ(result.error, nullptr) << (result.error ? result.error->debugDescription().toStdString() : "");
    EXPECT_TRUE(controller.isLoadedPrivateKey(key));
    // The working passphrase replaces the stale entry under the same path.
    EXPECT_EQ(stored(key), QByteArray("open sesame"));
    EXPECT_EQ(loadedKeys(), 1);
}

// No agent, and a file that is no private key, are errors, not a question for a passphrase.
TEST_F(PrivateSSHKey, noAgentOrNoKeyIsAnErrorNotAPassphraseQuestion)
{
    const QString key = makeKey(QStringLiteral("id_open"), QString());
    // Each case breaks one thing: the first two have the running agent and a bad file, the last a
    // good key and a socket path where nothing listens.
    const struct {
        const char* what;
        QString path;
        QByteArray socket;
    } cases[] = {
        {"the public half", key + QStringLiteral(".pub"), QFile::encodeName(m_socket)},
        {"no such file", m_folder.filePath(QStringLiteral("missing")), QFile::encodeName(m_socket)},
        {"no agent", key, QFile::encodeName(m_folder.filePath(QStringLiteral("no-agent.sock")))},
    };
    for (const auto& c : cases) {
        qputenv("SSH_AUTH_SOCK", c.socket);
        const auto result = load(c.path);
        EXPECT_TRUE(result.error) << c.what;
        EXPECT_FALSE(result.needsPassphrase) << c.what;
    }
    // Back to the running agent. The key from the last case now loads, which shows that the
    // missing agent was what failed it; the count of one shows that the earlier cases added
    // nothing.
    qputenv("SSH_AUTH_SOCK", QFile::encodeName(m_socket));
    EXPECT_EQ(load(key).error, nullptr);
    EXPECT_EQ(loadedKeys(), 1);
}
