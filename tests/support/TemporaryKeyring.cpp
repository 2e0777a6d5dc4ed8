#include "TemporaryKeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <signal.h>
#include <unistd.h>

namespace {

const QString SecretsService = QStringLiteral("org.freedesktop.secrets");

qint64 ownerPID()
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(SecretsService);
    return pid.isValid() ? qint64(pid.value()) : 0;
}

// The collection the "default" alias names, once the daemon has made and unlocked it.
bool hasUnlockedDefaultCollection()
{
    QDBusInterface service(SecretsService, QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"));
    const QDBusReply<QDBusObjectPath> alias =
        service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    if (!alias.isValid() || alias.value().path() == QLatin1String("/"))
        return false;
    QDBusInterface collection(SecretsService, alias.value().path(),
                              QStringLiteral("org.freedesktop.Secret.Collection"));
    const QVariant locked = collection.property("Locked");
    return locked.isValid() && !locked.toBool();
}

bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TemporaryKeyring::TemporaryKeyring()
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        m_failure = QStringLiteral("no session bus");
        return;
    }
    if (ownerPID() != 0) {
        m_failure = QStringLiteral("a keyring already serves this bus");
        return;
    }
    const QDir home(QDir::homePath());
    for (const char* folder : {"keyring-data", "keyring-runtime"})
        home.mkpath(QString::fromLatin1(folder));
    const QString runtime = home.filePath(QStringLiteral("keyring-runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("keyring-data"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    // The daemon forks and the first process ends at once, printing nothing: the daemon is known
    // by the name it takes on the bus. An empty password makes no login collection.
    QProcess process;
    // A process group of its own, which the daemon's fork keeps: should the test's group lose its
    // last tie to the session while a test has the daemon stopped, the kernel sends that group a
    // hang-up with a SIGCONT, on which the daemon quits and leaves the bus.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    process.write("keyring password");
    process.closeWriteChannel();
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        m_failure = QStringLiteral("gnome-keyring-daemon did not start: ") +
                    QString::fromLocal8Bit(process.readAllStandardError());
        return;
    }
    if (!waitFor([this] { return (m_pid = ownerPID()) != 0; })) {
        m_failure = QStringLiteral("the keyring took no name on the bus");
        return;
    }
    if (!waitFor(hasUnlockedDefaultCollection))
        m_failure = QStringLiteral("the keyring made no unlocked login collection");
}

TemporaryKeyring::~TemporaryKeyring()
{
    if (m_pid <= 0)
        return;
    ::kill(pid_t(m_pid), SIGTERM);
    // The next keyring must not meet this one on the bus.
    waitFor([] { return ownerPID() == 0; });
}
