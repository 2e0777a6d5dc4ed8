/*
 * Points git at a passphrase-protected key through the environment and the global git
 * configuration, remembering the earlier core.sshCommand before the constructor's body overwrites
 * it.
 */
#include "GitSSHKeyWithPassphrase.h"

#include "TemporarySSHServer.h"

#include <QFile>
#include <QProcess>

namespace {

const QString SSHCommand = QStringLiteral("core.sshCommand");

// git config --global with those arguments: its output, or none when it exits non-zero.
std::optional<QString> globalConfig(const QStringList& arguments)
{
    QProcess git;
    git.start(QStringLiteral("git"),
              QStringList{QStringLiteral("config"), QStringLiteral("--global")} + arguments);
    // Git also exits non-zero for a key that is not set, whereas a key set to nothing gives an
    // empty string.
    if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(git.readAllStandardOutput()).trimmed();
}

} // namespace

GitSSHKeyWithPassphrase::GitSSHKeyWithPassphrase(TemporarySSHServer& server, const QString& passphrase)
    : m_keyPath(server.makeClientKeyWithPassphrase(passphrase))
    , m_path("PATH", QFile::encodeName(server.clientFolder()) + ':' + qgetenv("PATH"))
    , m_agent("SSH_AUTH_SOCK", {})
    , m_previousSSHCommand(globalConfig({SSHCommand}))
{
    // A successful set prints nothing, but the optional then holds an empty string and still
    // counts as true.
    if (m_keyPath.isEmpty())
        m_error = QStringLiteral("no key: ") + server.error();
    else if (!globalConfig({SSHCommand, QStringLiteral("ssh -i '%1'").arg(m_keyPath)}))
        m_error = QStringLiteral("git config --global core.sshCommand failed");
}

GitSSHKeyWithPassphrase::~GitSSHKeyWithPassphrase()
{
    // Results are ignored: unsetting a key that was never written merely exits non-zero.
    if (m_previousSSHCommand)
        globalConfig({SSHCommand, *m_previousSSHCommand});
    else
        globalConfig({QStringLiteral("--unset"), SSHCommand});
}
