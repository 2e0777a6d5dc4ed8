/*
 * Turns a submodule's info and option bits into one `git submodule update` command. The
 * constructor copies the ID and path and picks the remote connection, so the info need not outlive
 * it; execution builds the command and leaves running it to the base class.
 */
#include "VLGitUpdateSubmoduleOperation.h"

#include "VLGitRemoteConnection.h"
#include "VLGitSubmoduleInfo.h"
#include "ZODivSubmoduleCommand.h"

VLGitUpdateSubmoduleOperation::VLGitUpdateSubmoduleOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const VLGitSubmoduleInfo& submoduleInfo,
    quint64 options)
    : VLGitSubmoduleCommandOperation(
          std::move(managedObjectContext), submoduleInfo.repositoryDescriptor,
          {.title = QStringLiteral("Update Submodule"),
           .type = VLGitRepositoryOperationType::Submodules,
           .isWriteOperation = true,
           .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                 QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submoduleID(submoduleInfo.submoduleID)
    , m_submodulePath(submoduleInfo.path)
    , m_options(options)
{
    // The origin of an existing clone wins over the recorded URL. With neither, no connection is
    // set here.
    if (submoduleInfo.originRemoteInfo)
        setRemoteConnection(submoduleInfo.originRemoteInfo->downstreamRemoteConnection);
    else if (!submoduleInfo.customURL.isEmpty())
        // Not cloned yet: git clones from the URL its init recorded, where ssh or the server may
        // ask for a passphrase or password.
        setRemoteConnection(VLGitRemoteConnection::remoteConnectionWithRemoteURL(submoduleInfo.customURL));
}

void VLGitUpdateSubmoduleOperation::execute()
{
    auto command =
        ZODivSubmoduleCommand::gitSubmoduleUpdateCommandWithRepository(gitRepository(), {m_submodulePath});
    // Each bit is tested on its own: options of 5 (1 + 4) recurse and force but do not initialise.
    command->setRecursesSubmodules(m_options & VLGitUpdateSubmoduleOptionRecursive);
    command->setInitializesSubmodules(m_options & VLGitUpdateSubmoduleOptionInit);
    command->setUsesForce(m_options & VLGitUpdateSubmoduleOptionForce);
    executeSubmoduleCommand(std::move(command));
}
