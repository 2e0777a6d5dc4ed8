/*
 * Runs sshd on the loopback address and keeps the keys, authorized_keys, known_hosts, both
 * configurations and the ssh wrapper in one temporary folder. start() writes these files and hands
 * the launch to LoopbackServerProcess, which passes the port to a callback that writes sshd's
 * configuration. The methods that add a key, name one or replace the known host key work by
 * changing the same files, so they belong after start().
 */
#include "TemporarySSHServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

bool writeFile(const QString& path, const QByteArray& contents, QFile::Permissions permissions)
{
    QFile file(path);
    // A short write counts as a failure too. The permissions are set last and replace whatever the
    // umask gave the new file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

QString userName()
{
    return QString::fromLocal8Bit(qgetenv("USER").isEmpty() ? QByteArray("root") : qgetenv("USER"));
}

} // namespace

TemporarySSHServer::TemporarySSHServer() = default;

TemporarySSHServer::~TemporarySSHServer() = default;

std::optional<SSHKeyPair> TemporarySSHServer::makeKey(const QString& path, const QString& passphrase)
{
    SSHKeyPair key(path, passphrase);
    m_error = key.error();
    return key.isMade() ? std::optional(key) : std::nullopt;
}

QString TemporarySSHServer::clientFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("bin"));
}

QString TemporarySSHServer::clientKeyPath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("client_key"));
}

// The path is joined to hooks/ directly, so it must be a bare repository's folder.
bool TemporarySSHServer::endSessionsDuringPushesTo(const QString& repositoryPath)
{
    return LoopbackServerProcess::writeHookKillingServer(repositoryPath + QStringLiteral("/hooks/pre-receive"),
                                                         "sshd");
}

QString TemporarySSHServer::urlForPath(const QString& path) const
{
    return QStringLiteral("ssh://%1@127.0.0.1:%2%3").arg(userName()).arg(m_server.port()).arg(path);
}

bool TemporarySSHServer::start(const QString& authorizedKeyOptions)
{
    if (!QFileInfo(QStringLiteral("/usr/sbin/sshd")).isExecutable()) {
        m_error = QStringLiteral("no /usr/sbin/sshd");
        return false;
    }
    const QDir dir(m_dir.path());
    m_hostKey = makeKey(dir.filePath(QStringLiteral("host_key")));
    // The client key is tried only once the host key exists, so that m_error still holds the first
    // failure.
    const auto clientKey = m_hostKey ? makeKey(clientKeyPath()) : std::nullopt;
    if (!clientKey)
        return false;
    QByteArray authorized = clientKey->publicKey();
    // sshd reads options as a field before the key type, separated by a space: "no-pty" gives
    // "no-pty <type> <key>".
    if (!authorizedKeyOptions.isEmpty())
        authorized.prepend(authorizedKeyOptions.toUtf8() + ' ');
    const QString authorizedKeys = dir.filePath(QStringLiteral("authorized_keys"));
    const QString knownHosts = dir.filePath(QStringLiteral("known_hosts"));
    // No identity of its own: a test names the key it offers.
    const QByteArray clientConfig =
        QStringLiteral("Host *\n  UserKnownHostsFile %1\n  GlobalKnownHostsFile /dev/null\n"
                       "  StrictHostKeyChecking ask\n  PasswordAuthentication no\n"
                       "  BatchMode no\n")
            .arg(knownHosts)
            .toUtf8();
    // Opening a file for writing creates no folders, so this one must exist before the wrapper is
    // written.
    QDir().mkpath(clientFolder());
    const QString clientConfigPath = dir.filePath(QStringLiteral("ssh_config"));
    // The absolute path matters: with this folder first on PATH, a plain `ssh` would run the
    // wrapper again. exec lets ssh take over the shell's process, so its exit status and signals
    // are the caller's to see, and "$@" keeps arguments with spaces whole. With -F, ssh skips the
    // system-wide configuration as well.
    const QByteArray wrapper =
        QStringLiteral("#!/bin/sh\nexec /usr/bin/ssh -F '%1' \"$@\"\n").arg(clientConfigPath).toUtf8();
    const auto readWrite = QFile::ReadOwner | QFile::WriteOwner;
    if (!writeFile(authorizedKeys, authorized, readWrite) ||
        !writeFile(clientConfigPath, clientConfig, readWrite) ||
        !writeFile(QDir(clientFolder()).filePath(QStringLiteral("ssh")), wrapper,
                   readWrite | QFile::ExeOwner)) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    // As root, sshd wants its privilege-separation folder.
    if (::geteuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd"));
    const QString serverConfigPath = dir.filePath(QStringLiteral("sshd_config"));
    const auto configure = [&](int port, QString* error) {
        // StrictModes is off because sshd would otherwise check the owner and mode of the folders
        // above authorized_keys and could refuse the key.
        const QByteArray config =
            QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\n"
                           "PidFile %4\nUsePAM no\nStrictModes no\nPasswordAuthentication no\n"
                           "KbdInteractiveAuthentication no\nPermitRootLogin yes\n")
                .arg(port)
                .arg(m_hostKey->path(), authorizedKeys, dir.filePath(QStringLiteral("sshd.pid")))
                .toUtf8();
        if (writeFile(serverConfigPath, config, readWrite))
            return true;
        *error = QStringLiteral("cannot write the configuration");
        return false;
    };
    // -D keeps sshd in the foreground, so the process started here is the one that listens; -e
    // sends its log to standard error.
    return m_server.start(
        QStringLiteral("/usr/sbin/sshd"),
        {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), serverConfigPath}, configure,
        &m_error);
}

// sshd reads authorized_keys at each login, so the new key counts without a restart. The options
// given to start() are not put before this key. The result is empty on failure.
QString TemporarySSHServer::makeClientKeyWithPassphrase(const QString& passphrase)
{
    const QString key = QDir(m_dir.path()).filePath(QStringLiteral("client_key_with_passphrase"));
    const auto made = makeKey(key, passphrase);
    QFile authorized(QDir(m_dir.path()).filePath(QStringLiteral("authorized_keys")));
    if (!made || !authorized.open(QIODevice::Append))
        return {};
    authorized.write(made->publicKey());
    return key;
}

bool TemporarySSHServer::nameKeyInClientConfiguration(const QString& key)
{
    QFile configuration(QDir(m_dir.path()).filePath(QStringLiteral("ssh_config")));
    // The lines continue the "Host *" block that start() wrote, so they hold for every host.
    // IdentitiesOnly keeps ssh from offering other keys that an agent holds.
    return configuration.open(QIODevice::Append) &&
           configuration.write("  IdentityFile " + QFile::encodeName(key) + "\n  IdentitiesOnly yes\n") > 0;
}

QString TemporarySSHServer::hostKeyFingerprint() const
{
    return m_hostKey ? m_hostKey->fingerprint() : QString();
}

bool TemporarySSHServer::replaceKnownHostKey()
{
    const QDir dir(m_dir.path());
    const QString otherKey = dir.filePath(QStringLiteral("other_host_key"));
    // ssh-keygen asks before it overwrites a key, so the pair from an earlier call goes first.
    QFile::remove(otherKey);
    QFile::remove(otherKey + QStringLiteral(".pub"));
    const auto made = makeKey(otherKey);
    if (!made)
        return false;
    const QList<QByteArray> fields = made->publicKey().split(' ');
    if (fields.size() < 2)
        return false;
    // ssh looks up a host on a port other than 22 as "[host]:port". Only the key's type and its
    // base64 text are taken; the comment field is dropped.
    const QByteArray line = "[127.0.0.1]:" + QByteArray::number(port()) + ' ' + fields[0] + ' ' + fields[1] + '\n';
    // The file is replaced, not extended: the real key, if ssh had recorded it, would still match
    // and the connection would be accepted.
    return writeFile(dir.filePath(QStringLiteral("known_hosts")), line, QFile::ReadOwner | QFile::WriteOwner);
}

// Tells whether anything is recorded, not whether it matches m_hostKey, so it also holds after
// replaceKnownHostKey(). A file that does not exist yet counts as false.
bool TemporarySSHServer::knowsHostKey() const
{
    QFile knownHosts(QDir(m_dir.path()).filePath(QStringLiteral("known_hosts")));
    return knownHosts.open(QIODevice::ReadOnly) && !knownHosts.readAll().trimmed().isEmpty();
}
