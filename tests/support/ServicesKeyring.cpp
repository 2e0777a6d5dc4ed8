/*
 * Registers one global GoogleTest environment while the executable's statics are initialised, so
 * the home folder and the daemon are there before the first test's SetUp and go after the last
 * test. The functions at the end only read that environment's optionals, which stay empty outside
 * the private bus.
 */
#include "ServicesKeyring.h"

#include "PrivateSessionBus.h"
#include "TemporaryKeyring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class KeyringEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!PrivateSessionBus::isRunningOnPrivateBus())
            return;
        home.emplace();
        savedHome = qgetenv("HOME");
        // HOME has to name the temporary folder before the keyring is made, because the keyring's
        // constructor puts the daemon's files under QDir::homePath().
        qputenv("HOME", QFile::encodeName(home->path()));
        keyring.emplace();
    }
    void TearDown() override
    {
        keyring.reset();
        // An empty home means SetUp returned early and HOME was never changed.
        if (home)
            qputenv("HOME", savedHome);
        home.reset();
    }

    std::optional<QTemporaryDir> home;
    QByteArray savedHome;
    std::optional<TemporaryKeyring> keyring;
};

KeyringEnvironment* const environment =
    static_cast<KeyringEnvironment*>(::testing::AddGlobalTestEnvironment(new KeyringEnvironment));

} // namespace

bool ServicesKeyring::isReady(QString* why)
{
    if (!environment->keyring) {
        *why = QStringLiteral("runs inside its own session bus only");
        return false;
    }
    if (!environment->keyring->isReady()) {
        *why = environment->keyring->failure();
        return false;
    }
    return true;
}

QString ServicesKeyring::homePath()
{
    return environment->home ? environment->home->path() : QString();
}

qint64 ServicesKeyring::daemonProcessID()
{
    return environment->keyring ? environment->keyring->processID() : 0;
}
