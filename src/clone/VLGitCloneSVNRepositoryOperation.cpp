/*
 * Turns the clone options into git-svn requests and then judges whether the finished clone holds
 * anything. gitRequests() supplies the commands, and errorOfFinishedClone() reads the remotes of
 * the new repository back to turn an empty result into an error.
 */
#include "VLGitCloneSVNRepositoryOperation.h"

#include "Error.h"
#include "VLGitCloneOptions.h"
#include "VLGitErrors.h"
#include "ZODivCloneCommands.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepository.h"

VLGitCloneSVNRepositoryOperation::VLGitCloneSVNRepositoryOperation(QString remoteURL, QUrl destinationURL,
                                                                   VLGitRemoteConnectionPtr remoteConnection,
                                                                   QVariantMap options)
    : VLGitCloneOperation(std::move(remoteURL), std::move(destinationURL), std::move(remoteConnection),
                          std::move(options))
{
}

QList<GitRunRequest> VLGitCloneSVNRepositoryOperation::gitRequests() const
{
    // An option that is absent gives an empty list.
    const auto list = [this](const char* key) { return options().value(QLatin1String(key)).toStringList(); };
    ZODivCloneCommands::SVNCloneOptions svnOptions;
    svnOptions.usesStandardDirectoryLayout = boolOption(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout);
    svnOptions.trunkDirectories = list(VLGitCloneSVNRepositoryOptionTrunkDirectories);
    svnOptions.branchesDirectories = list(VLGitCloneSVNRepositoryOptionBranchDirectories);
    svnOptions.tagsDirectories = list(VLGitCloneSVNRepositoryOptionTagDirectories);
    // The three folder lists are passed even when the standard layout is set; no choice between
    // them is made here.
    return ZODivCloneCommands::gitSVNCloneRequests(remoteURL(), destinationURL().toLocalFile(), svnOptions);
}

ErrorPtr VLGitCloneSVNRepositoryOperation::errorOfFinishedClone() const
{
    // A clone whose remotes cannot be read is left as git made it.
    const auto remotes = ZODivRemoteCommands::allRemotes(
        ZODivRepository::repositoryWithPath(destinationURL().toLocalFile()), nullptr);
    if (!remotes)
        return nullptr;
    // One SVN remote with one branch is enough. Plain Git remotes do not count, and neither does
    // an SVN remote without branches; an empty remote list falls through to the error.
    for (const ZODivRemote& remote : *remotes)
        if (remote.isSVNRemote && !remote.branches.isEmpty())
            return nullptr;
    return VLGitErrors::svnFoundNoRevisionsError(
        remoteURL(),
        options().value(QLatin1String(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout)).toBool());
}
