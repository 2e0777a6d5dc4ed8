#include "ZODivLFSCommand.h"

#include "ZODivError.h"

#include "Error.h"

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

ErrorPtr ZODivLFSCommand::validationError() const
{
    if (m_remoteName.isEmpty() || m_remoteName.startsWith(u'-'))
        return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                           {{QString::fromLatin1(ZODivRemoteNameErrorKey), m_remoteName}});
    return nullptr;
}
