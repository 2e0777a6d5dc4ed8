#pragma once

#include "LoopbackServerProcess.h"

#include <QString>
#include <QTemporaryDir>

// svnserve on 127.0.0.1 and a port of its own, serving one repository "repo" with a first revision
// (a "docs" folder): one user may write with a password, and anyone may read unless told otherwise.
class TemporarySubversionServer {
public:
    TemporarySubversionServer(QString user, QString password);
    TemporarySubversionServer(const TemporarySubversionServer&) = delete;
    TemporarySubversionServer& operator=(const TemporarySubversionServer&) = delete;

    enum class AnonymousAccess { Read, None };
    // False when Subversion is not installed or svnserve does not start; the reason is in error().
    bool start(AnonymousAccess anonymousAccess = AnonymousAccess::Read);
    const QString& error() const { return m_error; }
    // "svn://127.0.0.1:<port>/" followed by the path (the repository is "repo").
    QString url(const QString& path = QStringLiteral("repo")) const;
    // The repository's folder, reached as a file: URL without the server.
    QString repositoryPath() const;

private:
    QTemporaryDir m_dir;
    const QString m_user;
    const QString m_password;
    QString m_error;
    LoopbackServerProcess m_server;
};
