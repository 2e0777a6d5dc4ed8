/*
 * Turns the kind of LFS transfer into a title, an operation type and a connection, then runs the
 * matching command through the base class. The kind is const, so these choices agree for the whole
 * run.
 */
#include "VLGitLFSTransferOperation.h"

#include "VLGitRemoteActivity.h"

namespace {

QString titleOfKind(ZODivLFSCommand::Kind kind)
{
    switch (kind) {
    case ZODivLFSCommand::Kind::Fetch:
        return QStringLiteral("LFS Fetch");
    case ZODivLFSCommand::Kind::Pull:
        return QStringLiteral("LFS Pull");
    case ZODivLFSCommand::Kind::Push:
        return QStringLiteral("LFS Push");
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // when a new kind is not handled above.
    return {};
}

} // namespace

// The base class is built before m_kind is set, so the title has to come from the parameter.
VLGitLFSTransferOperation::VLGitLFSTransferOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo, Kind kind)
    : VLGitRemoteOperation(std::move(managedObjectContext), repository, std::move(remoteInfo),
                           {.title = titleOfKind(kind),
                            .type = VLGitRepositoryOperationType::Remotes,
                            .isWriteOperation = false,
                            .groups = std::nullopt})
    , m_kind(kind)
{
}

VLGitRemoteOperationType VLGitLFSTransferOperation::remoteOperationType() const
{
    switch (m_kind) {
    case Kind::Fetch:
        return VLGitRemoteOperationType::LFSFetch;
    case Kind::Pull:
        return VLGitRemoteOperationType::LFSPull;
    case Kind::Push:
        return VLGitRemoteOperationType::LFSPush;
    }
    return VLGitRemoteOperationType::LFSFetch;
}

QVariantMap VLGitLFSTransferOperation::parameters() const
{
    // Only the remote is listed; the kind shows in remoteOperationType().
    return {{QStringLiteral("remote"), remoteName()}};
}

void VLGitLFSTransferOperation::execute()
{
    // Without a connection the run ends here, before a command is built.
    if (!takeRemoteConnection(m_kind == Kind::Push ? VLGitRemoteConnectionType::Upstream
                                                   : VLGitRemoteConnectionType::Downstream))
        return;
    executeGitRemoteCommand(
        ZODivLFSCommand::gitLFSCommandWithRepository(gitRepository(), m_kind, remoteName()));
}
