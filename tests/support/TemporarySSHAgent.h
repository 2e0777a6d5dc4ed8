#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real ssh-agent on a socket of the test's own, named in SSH_AUTH_SOCK while it runs. It runs in
// the foreground as the test's child, so it ends with the test even when the test is killed, and
// it keeps none of the descriptors the test inherited open: an agent left behind holding a lock
// its starter took would keep that lock taken.
class TemporarySSHAgent {
public:
    TemporarySSHAgent();
    ~TemporarySSHAgent();
    TemporarySSHAgent(const TemporarySSHAgent&) = delete;
    TemporarySSHAgent& operator=(const TemporarySSHAgent&) = delete;

    // False, with the reason in error(), when the agent did not come to listen.
    bool isRunning() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& socketPath() const { return m_socketPath; }

private:
    QTemporaryDir m_folder{QStringLiteral("/tmp/vlagent-XXXXXX")};
    QString m_socketPath;
    QProcess m_agent;
    QString m_error;
};
