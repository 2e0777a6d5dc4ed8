#pragma once

#include "ScopedEnvironmentVariable.h"

#include <QString>
#include <optional>

class TemporarySSHServer;

// The user's ssh set-up that makes each of git's connections to a TemporarySSHServer ask for a
// key's passphrase: a new key with that passphrase, which the server accepts, named in the global
// core.sshCommand as ~/.ssh would name it; the server's ssh first on PATH; no agent to hold the key.
// All of it is given back when it goes.
class GitSSHKeyWithPassphrase {
public:
    GitSSHKeyWithPassphrase(TemporarySSHServer& server, const QString& passphrase);
    ~GitSSHKeyWithPassphrase();
    GitSSHKeyWithPassphrase(const GitSSHKeyWithPassphrase&) = delete;
    GitSSHKeyWithPassphrase& operator=(const GitSSHKeyWithPassphrase&) = delete;

    // False, with the reason in error(), when the key was not made or git not told of it.
    bool isReady() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& keyPath() const { return m_keyPath; }

private:
    QString m_keyPath;
    QString m_error;
    ScopedEnvironmentVariable m_path;
    ScopedEnvironmentVariable m_agent;
    // The global core.sshCommand there was before, if any.
    std::optional<QString> m_previousSSHCommand;
};
