#include "VLGitCloneSVNRepositoryOperation.h"

#include "VLGitCloneOptions.h"
#include "ZODivCloneCommands.h"

VLGitCloneSVNRepositoryOperation::VLGitCloneSVNRepositoryOperation(QString remoteURL, QUrl destinationURL,
                                                                   VLGitRemoteConnectionPtr remoteConnection,
                                                                   QVariantMap options)
    : VLGitCloneOperation(std::move(remoteURL), std::move(destinationURL), std::move(remoteConnection),
                          std::move(options))
{
}

QList<GitRunRequest> VLGitCloneSVNRepositoryOperation::gitRequests() const
{
    const auto list = [this](const char* key) { return options().value(QLatin1String(key)).toStringList(); };
    ZODivCloneCommands::SVNCloneOptions svnOptions;
    svnOptions.usesStandardDirectoryLayout = boolOption(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout);
    svnOptions.trunkDirectories = list(VLGitCloneSVNRepositoryOptionTrunkDirectories);
    svnOptions.branchesDirectories = list(VLGitCloneSVNRepositoryOptionBranchDirectories);
    svnOptions.tagsDirectories = list(VLGitCloneSVNRepositoryOptionTagDirectories);
    return {ZODivCloneCommands::gitSVNCloneRequest(remoteURL(), destinationURL().toLocalFile(), svnOptions)};
}
