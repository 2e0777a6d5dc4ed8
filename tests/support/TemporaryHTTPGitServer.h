#pragma once

#include "LoopbackServerProcess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// lighttpd on 127.0.0.1 and a port of its own serving the bare repositories of its folder through
// `git http-backend`, behind basic authentication with one user (none for an empty user: anyone
// may fetch); ended by its PID.
class TemporaryHTTPGitServer {
public:
    TemporaryHTTPGitServer(QString user, QString password);
    ~TemporaryHTTPGitServer();
    TemporaryHTTPGitServer(const TemporaryHTTPGitServer&) = delete;
    TemporaryHTTPGitServer& operator=(const TemporaryHTTPGitServer&) = delete;

    // False when lighttpd is missing or does not start; the reason is in error().
    bool start();
    const QString& error() const { return m_error; }
    // A new bare repository served as "http://127.0.0.1:<port>/git/<name>".
    QString makeRepository(const QString& name);
    // Where that repository lies, for pushing to it without the server.
    QString repositoryPath(const QString& name) const;
    // "http://127.0.0.1:<port>".
    QString serverURL() const;
    // The server goes down, and comes back on the same port.
    void stop() { m_server.stop(); }
    bool resume() { return m_server.resume(); }
    // The server dies while it takes the next push to that repository, before it updates any ref.
    bool dieDuringPushesTo(const QString& name) const;
    // The passwords the server refused, one per request that sent one (git's probe with an empty
    // password left out), oldest first; lighttpd writes its log out as it stops, so this is read
    // once stopped.
    QStringList refusedPasswords() const;

private:
    QTemporaryDir m_dir;
    const QString m_user;
    const QString m_password;
    QString m_error;
    LoopbackServerProcess m_server;
};
