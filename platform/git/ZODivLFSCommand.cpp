#include "ZODivLFSCommand.h"

#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The folder a remote URL names on this machine: a file:// URL or a path, which git tells from an
// scp-like "host:path" by a colon before the first slash. Empty for a URL of any network transport.
QString localFolderOfRemoteURL(const QString& url, const QString& workingDirectory)
{
    if (url.startsWith(QLatin1String("file://")))
        return QUrl(url).toLocalFile();
    if (url.isEmpty() || url.contains(QLatin1String("://")))
        return {};
    const qsizetype colon = url.indexOf(u':');
    if (colon >= 0 && (url.indexOf(u'/') < 0 || colon < url.indexOf(u'/')))
        return {};
    return QDir(workingDirectory).absoluteFilePath(url);
}

} // namespace

ZODivLFSCommand::ZODivLFSCommand(const ZODivRepository& repository, Kind kind, QString remoteName)
    : ZODivCommand(repository, QStringLiteral("lfs"))
    , m_kind(kind)
    , m_remoteName(std::move(remoteName))
{
    addEnvironment({{QStringLiteral("GIT_LFS_FORCE_PROGRESS"), QStringLiteral("1")}});
}

std::unique_ptr<ZODivLFSCommand>
ZODivLFSCommand::gitLFSCommandWithRepository(const ZODivRepository& repository, Kind kind,
                                             const QString& remoteName)
{
    return std::unique_ptr<ZODivLFSCommand>(new ZODivLFSCommand(repository, kind, remoteName));
}

QStringList ZODivLFSCommand::commandOptions() const
{
    switch (m_kind) {
    case Kind::Fetch:
        return {QStringLiteral("fetch")};
    case Kind::Pull:
        return {QStringLiteral("pull")};
    case Kind::Push:
        return {QStringLiteral("push"), QStringLiteral("--all")};
    }
    return {};
}

QStringList ZODivLFSCommand::positionalArguments() const
{
    return {m_remoteName};
}

// git-lfs reaches a remote on this machine through its own transfer agent, which tells of a folder
// that is not there with "EOF" alone (or "missing protocol" for a plain path): the error says what
// git itself says of it, that the repository is not found at that path.
ErrorPtr ZODivLFSCommand::errorForRun(const GitRunRequest& request, const GitRunResult& result)
{
    ErrorPtr error = ZODivCommand::errorForRun(request, result);
    if (!error || error->domain() != QLatin1String(ZODivErrorDomain) ||
        error->code() != int(ZODivErrorCode::CommandFailed))
        return error;
    GitArguments arguments{QStringLiteral("remote"), QStringLiteral("get-url")};
    arguments.addIf(m_kind == Kind::Push, QStringLiteral("--push")).add({QStringLiteral("--"), m_remoteName});
    ErrorPtr ignored;
    const std::optional<QByteArray> url = ZODivRepositoryCommand::outputOfRun(
        repository(), arguments, ZODivRepositoryCommand::Scope::WorkingTree, &ignored);
    if (!url)
        return error;
    const QString folder =
        localFolderOfRemoteURL(QString::fromUtf8(url->trimmed()), request.workingDirectoryPath);
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return error;
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ZODivRemoteRepositoryPathErrorKey), folder);
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::RemoteRepositoryNotFound),
                       userInfo);
}

ErrorPtr ZODivLFSCommand::validationError() const
{
    if (m_remoteName.isEmpty() || m_remoteName.startsWith(u'-'))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteName}});
    return nullptr;
}
