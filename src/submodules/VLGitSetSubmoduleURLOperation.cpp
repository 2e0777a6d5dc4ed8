/*
 * Writes or removes a submodule's URL through the Git layer, as a write operation in the
 * submodules group. Before writing, a URL is looked up among the repository's credentials, so that
 * a password left out of the records is not lost from git's configuration.
 */
#include "VLGitSetSubmoduleURLOperation.h"

#include "VLGitRemoteURLCredentials.h"
#include "ZODivSubmoduleCommands.h"

VLGitSetSubmoduleURLOperation::VLGitSetSubmoduleURLOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString submoduleName,
    VLGitSubmoduleConfigType configType, std::optional<QString> submoduleURL)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Configure Submodule"),
                                .type = VLGitRepositoryOperationType::Submodules,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupSubmodules)}})
    , m_submoduleName(std::move(submoduleName))
    , m_configType(configType)
    , m_submoduleURL(std::move(submoduleURL))
{
}

void VLGitSetSubmoduleURLOperation::execute()
{
    // The records keep URLs without their password: one of theirs (an undo, an unchanged edit)
    // gets back the password git had.
    std::optional<QString> url = m_submoduleURL;
    // A removal skips the lookup and reaches the command as none.
    if (url)
        url = VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(repositoryID(), *url);
    ErrorPtr error;
    // Any type other than LocalConfig selects the shared file. The command's error is the
    // operation's only when it returns false, so a success leaves the ending untouched.
    if (!ZODivSubmoduleCommands::setURLForSubmoduleWithName(
            gitRepository(),
            m_configType == VLGitSubmoduleConfigType::LocalConfig ? ZODivSubmoduleConfigFile::Local
                                                                  : ZODivSubmoduleConfigFile::Shared,
            m_submoduleName, url, &error))
        finishWithError(error);
}
