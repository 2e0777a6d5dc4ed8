/*
 * Creates a repository, commits its first revision through a file: URL, writes its access rules
 * and then has svnserve serve the folder above it on a loopback port. start() takes these steps in
 * that order and stops at the first failure, with the reason in m_error.
 */
#include "TemporarySubversionServer.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

namespace {

// Starting may take 5 seconds and finishing 30; a program still running after that counts as
// failed and is killed as the QProcess is destroyed.
bool runs(const QString& program, const QStringList& arguments, QString* error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        *error = program + QStringLiteral(" is not installed");
        return false;
    }
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

bool write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

} // namespace

TemporarySubversionServer::TemporarySubversionServer(QString user, QString password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
}

bool TemporarySubversionServer::start(AnonymousAccess anonymousAccess)
{
    if (!runs(QStringLiteral("svnadmin"), {QStringLiteral("create"), repositoryPath()}, &m_error))
        return false;
    // git-svn clones and commits onto a revision; an empty repository has none.
    if (!runs(QStringLiteral("svn"),
              {QStringLiteral("mkdir"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Start"),
               QUrl::fromLocalFile(repositoryPath()).toString() + QStringLiteral("/docs")},
              &m_error))
        return false;
    const QByteArray anonymous = anonymousAccess == AnonymousAccess::Read ? "read" : "none";
    // svnserve resolves the password-db name against the conf folder, which is why "passwd" is
    // enough.
    if (!write(repositoryPath() + QStringLiteral("/conf/svnserve.conf"),
               "[general]\nanon-access = " + anonymous + "\nauth-access = write\npassword-db = passwd\n") ||
        !write(repositoryPath() + QStringLiteral("/conf/passwd"),
               "[users]\n" + m_user.toUtf8() + " = " + m_password.toUtf8() + "\n")) {
        m_error = QStringLiteral("cannot write the repository's configuration");
        return false;
    }
    // The arguments are fixed before the port is known, so the callback leaves it in this file and
    // the shell reads it at launch. The "sh" after the script is $0, which makes the file $1 and
    // the served folder $2. exec puts svnserve in the shell's place, so stopping the process
    // reaches the server itself.
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    return m_server.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec svnserve --foreground -d --listen-host 127.0.0.1 --listen-port \"$(cat \"$1\")\" -r \"$2\""),
         QStringLiteral("sh"), portFile, m_dir.path()},
        [portFile](int port, QString* error) {
            if (write(portFile, QByteArray::number(port)))
                return true;
            *error = QStringLiteral("cannot write the port");
            return false;
        },
        &m_error);
}

QString TemporarySubversionServer::url(const QString& path) const
{
    return QStringLiteral("svn://127.0.0.1:%1/").arg(m_server.port()) + path;
}

QString TemporarySubversionServer::repositoryPath() const
{
    return m_dir.filePath(QStringLiteral("repo"));
}
