/*
 * Runs ssh-agent as a child process on a socket in a temporary folder and points SSH_AUTH_SOCK at
 * it. The constructor blocks until a probe connection succeeds and only then sets the variable; on
 * failure it leaves the variable alone and records the reason. The destructor clears the variable,
 * then waits for the agent to end before the folder is removed.
 */
#include "TemporarySSHAgent.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The agent binds its socket before it listens: until then a client is refused though the file exists,
// so ready means a connection is accepted.
bool acceptsConnections(const QString& socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs a terminating zero, which the zeroed struct supplies: with Linux's 108 bytes,
    // a path of 107 fits and one of 108 is refused.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

} // namespace

TemporarySSHAgent::TemporarySSHAgent()
    : m_socketPath(m_folder.filePath(QStringLiteral("agent.sock")))
{
    m_agent.setChildProcessModifier([] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Descriptors 0 to 2 are the ones QProcess set up for the agent. Those marked
        // close-on-exec are left to exec, as QProcess may still need its own until then.
        for (int fd = 3; fd < 1024; ++fd) {
            const int flags = ::fcntl(fd, F_GETFD);
            if (flags >= 0 && !(flags & FD_CLOEXEC))
                ::close(fd);
        }
    });
    m_agent.setProcessChannelMode(QProcess::MergedChannels);
    m_agent.start(QStringLiteral("ssh-agent"), {QStringLiteral("-D"), QStringLiteral("-a"), m_socketPath});
    const QDeadlineTimer deadline(30000);
    while (!acceptsConnections(m_socketPath)) {
        if (m_agent.state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_agent.waitForFinished(1000);
            m_error = QStringLiteral("ssh-agent did not listen: ") +
                      QString::fromLocal8Bit(m_agent.readAll()) + m_agent.errorString();
            return;
        }
        QThread::msleep(10);
    }
    qputenv("SSH_AUTH_SOCK", QFile::encodeName(m_socketPath));
}

TemporarySSHAgent::~TemporarySSHAgent()
{
    qunsetenv("SSH_AUTH_SOCK");
    if (m_agent.state() == QProcess::NotRunning)
        return;
    // The agent removes its socket as it ends; the folder goes only once it has.
    m_agent.terminate();
    m_agent.waitForFinished(5000);
}
