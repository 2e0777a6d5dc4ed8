#include "TemporaryGPGHome.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

TemporaryGPGHome::TemporaryGPGHome()
    // Short, so that the agent's socket path stays within the limit of a socket address.
    : m_dir(QStringLiteral("/tmp/vlgpg-XXXXXX"))
    , m_previousHome(qgetenv("GNUPGHOME"))
{
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Keys the app asks gpg to make with its default algorithm are quick too: an RSA key's primes
    // took gpg's agent over 30 s on a loaded machine.
    QFile conf(m_dir.filePath(QStringLiteral("gpg.conf")));
    if (conf.open(QIODevice::WriteOnly))
        conf.write("default-new-key-algo ed25519/cert,sign+cv25519/encr\n");
    qputenv("GNUPGHOME", QFile::encodeName(m_dir.path()));
}

TemporaryGPGHome::~TemporaryGPGHome()
{
    QProcess::execute(QStringLiteral("gpgconf"), {QStringLiteral("--homedir"), path(),
                                                  QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
    // The agent removes its sockets after gpgconf returned, and a gpg that git started for a view
    // may still take and drop its lock files here: a removal that meets a file going, or one just
    // made, fails and would leave the folder behind. Once they let go, it goes.
    const QDeadlineTimer deadline(10000);
    while (!QDir(path()).removeRecursively() && !deadline.hasExpired())
        QThread::msleep(10);
    if (m_previousHome.isNull())
        qunsetenv("GNUPGHOME");
    else
        qputenv("GNUPGHOME", m_previousHome);
}

QString TemporaryGPGHome::gpgPath() const
{
    return QStandardPaths::findExecutable(QStringLiteral("gpg"));
}

QByteArray TemporaryGPGHome::gpg(const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
    process.start(gpgPath(), QStringList{QStringLiteral("--homedir"), path(), QStringLiteral("--batch"),
                                         QStringLiteral("--pinentry-mode"), QStringLiteral("loopback")} +
                                 arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString TemporaryGPGHome::makeKey(const QString& userID, const QString& expiry, const QString& usage) const
{
    const QByteArray status =
        gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--status-fd"), QStringLiteral("1"),
             QStringLiteral("--quick-gen-key"), userID, QStringLiteral("ed25519"), usage, expiry});
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("[GNUPG:] KEY_CREATED "))
            return QString::fromLatin1(line.split(' ').value(3));
    ADD_FAILURE() << "no key for " << userID.toStdString();
    return {};
}
