#pragma once

#include "LoopbackServerProcess.h"
#include "SSHKeyPair.h"

#include <QString>
#include <QTemporaryDir>
#include <optional>

// sshd on 127.0.0.1 and a port of its own, with its own host key and authorized key, for the duration
// of a test; ended by its PID. ssh reads ~/.ssh from the passwd entry, not $HOME, so the server
// also writes an `ssh` for PATH that runs the real one with its own client configuration: a
// known-hosts file of its own and no identity, so that only the key a test names is offered.
class TemporarySSHServer {
public:
    TemporarySSHServer();
    ~TemporarySSHServer();
    TemporarySSHServer(const TemporarySSHServer&) = delete;
    TemporarySSHServer& operator=(const TemporarySSHServer&) = delete;

    // False when sshd is missing or does not start; the reason is in error().
    bool start(const QString& authorizedKeyOptions = {});
    const QString& error() const { return m_error; }
    int port() const { return m_server.port(); }
    // The server goes down, and comes back on the same port.
    void stop() { m_server.stop(); }
    bool resume() { return m_server.resume(); }
    // The session of the next push to the bare repository at that path dies while it takes the push,
    // before any ref is updated; the server goes on listening.
    static bool endSessionsDuringPushesTo(const QString& repositoryPath);
    // "ssh://<user>@127.0.0.1:<port><path>".
    QString urlForPath(const QString& path) const;
    // The folder holding the `ssh` to put first on PATH.
    QString clientFolder() const;
    // A key the server accepts (no passphrase); and makes another, with a passphrase, that it accepts.
    QString clientKeyPath() const;
    QString makeClientKeyWithPassphrase(const QString& passphrase);
    // The client's configuration names the key, as a user's ~/.ssh/config does: ssh offers it
    // without being told.
    bool nameKeyInClientConfiguration(const QString& key);
    // The host key's SHA256 fingerprint, as ssh shows it.
    QString hostKeyFingerprint() const;
    bool knowsHostKey() const;
    // The client's known host key for the server becomes another key, as when the server's key was
    // changed or someone stands in between.
    bool replaceKnownHostKey();

private:
    // None, with error() set, when ssh-keygen fails.
    std::optional<SSHKeyPair> makeKey(const QString& path, const QString& passphrase = {});

    QTemporaryDir m_dir;
    QString m_error;
    LoopbackServerProcess m_server;
    std::optional<SSHKeyPair> m_hostKey;
};
