/*
 * Writes a lighttpd configuration into a temporary folder and runs the server on it through
 * LoopbackServerProcess, which passes the port to the configure callback. Repositories lie under
 * root/, the folder git http-backend is told to serve, so one made there later is reachable
 * without a restart. URLs carry the server process's port, so they are of use once start() has
 * succeeded. The access log doubles as the record of the credentials that were refused.
 */
#include "TemporaryHTTPGitServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

TemporaryHTTPGitServer::TemporaryHTTPGitServer(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
}

TemporaryHTTPGitServer::~TemporaryHTTPGitServer() = default;

QString TemporaryHTTPGitServer::serverURL() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.port());
}

QString TemporaryHTTPGitServer::repositoryPath(const QString& name) const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("root/") + name);
}

QString TemporaryHTTPGitServer::makeRepository(const QString& name)
{
    const QString path = repositoryPath(name);
    QProcess git;
    git.start(QStringLiteral("git"),
              {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--bare"), path});
    git.waitForFinished(30000);
    return serverURL() + QStringLiteral("/git/") + name;
}

// The hook lies in this one repository, so a push to another does not set it off.
bool TemporaryHTTPGitServer::dieDuringPushesTo(const QString& name) const
{
    return LoopbackServerProcess::writeHookKillingServer(repositoryPath(name) + QStringLiteral("/hooks/pre-receive"),
                                                         "lighttpd");
}

QStringList TemporaryHTTPGitServer::refusedPasswords() const
{
    QFile log(QDir(m_dir.path()).filePath(QStringLiteral("access.log")));
    // A log that cannot be opened reads as no refusals.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList refused;
    // "<status> Basic <base64 of user:password>", or "<status> -" for a request without credentials.
    const QByteArray prefix = "401 Basic ";
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        const QByteArray credentials = QByteArray::fromBase64(line.mid(prefix.size()).trimmed());
        // Split at the first colon, since a password may hold colons itself: "dTpwOng=" decodes to
        // "u:p:x", whose password is "p:x".
        const QByteArray password = credentials.mid(credentials.indexOf(':') + 1);
        if (!password.isEmpty())
            refused.append(QString::fromUtf8(password));
    }
    return refused;
}

bool TemporaryHTTPGitServer::start()
{
    const QString lighttpd = QStringLiteral("/usr/sbin/lighttpd");
    const QString backend = QStringLiteral("/usr/lib/git-core/git-http-backend");
    if (!QFileInfo(lighttpd).isExecutable() || !QFileInfo(backend).isExecutable()) {
        m_error = QStringLiteral("no lighttpd or git http-backend");
        return false;
    }
    const QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("root"));
    // Rewrites both files in full for the port it is given, so a further call with another port
    // leaves nothing of the earlier one. It captures locals by reference and may only be called
    // while start() runs.
    const auto configure = [&](int port, QString* error) {
        QFile users(dir.filePath(QStringLiteral("users")));
        QFile config(dir.filePath(QStringLiteral("lighttpd.conf")));
        if (!users.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write the configuration");
            return false;
        }
        users.write((m_user + QLatin1Char(':') + m_password + QLatin1Char('\n')).toUtf8());
        users.close();
        // %1 is the folder, %2 the port and %3 the backend; arg() leaves "%>s" and
        // "%{Authorization}i" alone because no digit follows the percent sign. That log format and
        // the "401 Basic " prefix in refusedPasswords() have to change together.
        // GIT_HTTP_EXPORT_ALL is needed because makeRepository() puts no git-daemon-export-ok file
        // into its repositories.
        config.write(QStringLiteral(
                         "server.document-root = \"%1\"\n"
                         "server.port = %2\n"
                         "server.bind = \"127.0.0.1\"\n"
                         "server.modules = (\"mod_alias\", \"mod_setenv\", \"mod_auth\", \"mod_authn_file\", "
                         "\"mod_cgi\", \"mod_accesslog\")\n"
                         "server.errorlog = \"%1/error.log\"\n"
                         "accesslog.filename = \"%1/access.log\"\n"
                         "accesslog.format = \"%>s %{Authorization}i\"\n"
                         "alias.url = (\"/git\" => \"%3\")\n"
                         "$HTTP[\"url\"] =~ \"^/git\" {\n"
                         "  cgi.assign = (\"\" => \"\")\n"
                         "  setenv.set-environment = (\"GIT_PROJECT_ROOT\" => \"%1/root\", "
                         "\"GIT_HTTP_EXPORT_ALL\" => \"\")\n"
                         "}\n")
                         .arg(dir.path())
                         .arg(port)
                         .arg(backend)
                         .toUtf8());
        // Without a user no authentication is asked for, and the users file written above is not
        // referred to. Pushes need the user as well: http-backend by default takes them only from
        // an authenticated one.
        if (!m_user.isEmpty())
            config.write(
                QStringLiteral("auth.backend = \"plain\"\n"
                               "auth.backend.plain.userfile = \"%1/users\"\n"
                               "auth.require = (\"/git\" => (\"method\" => \"basic\", \"realm\" => \"git\", "
                               "\"require\" => \"valid-user\"))\n")
                    .arg(dir.path())
                    .toUtf8());
        // Closing writes out what QFile still buffers, so the server reads a whole configuration.
        config.close();
        return true;
    };
    // -D keeps lighttpd in the foreground, so the process started here is the server itself and
    // not a parent that ends at once.
    const QStringList arguments{QStringLiteral("-D"), QStringLiteral("-f"),
                                dir.filePath(QStringLiteral("lighttpd.conf"))};
    return m_server.start(lighttpd, arguments, configure, &m_error);
}
