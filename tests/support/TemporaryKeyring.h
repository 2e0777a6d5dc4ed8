#pragma once

#include <QString>

// A keyring daemon with an unlocked login collection on the test's private session bus (see
// PrivateSessionBus.h), its files under the test's HOME; ended with the object. It answers before
// the first keychain call, since a call that finds no owner of the secrets name makes the bus start
// a locked daemon of its own.
class TemporaryKeyring {
public:
    TemporaryKeyring();
    ~TemporaryKeyring();
    TemporaryKeyring(const TemporaryKeyring&) = delete;
    TemporaryKeyring& operator=(const TemporaryKeyring&) = delete;

    bool isReady() const { return m_failure.isEmpty(); }
    // Why the daemon is not ready.
    QString failure() const { return m_failure; }
    // The daemon's process, for a test that stops it answering (SIGSTOP, SIGCONT).
    qint64 processID() const { return m_pid; }

private:
    qint64 m_pid = 0;
    QString m_failure;
};
