#include "VLGitLFSCloneOperation.h"

#include "VLGitCloneOptions.h"
#include "ZODivCloneCommands.h"

VLGitLFSCloneOperation::VLGitLFSCloneOperation(QString remoteURL, QUrl destinationURL,
                                               VLGitRemoteConnectionPtr remoteConnection, QVariantMap options)
    : VLGitCloneOperation(std::move(remoteURL), std::move(destinationURL), std::move(remoteConnection),
                          std::move(options))
{
}

QList<GitRunRequest> VLGitLFSCloneOperation::gitRequests() const
{
    ZODivCloneCommands::GitCloneOptions options;
    options.initializesSubmodules = boolOption(VLGitCloneRepositoryOptionInitializeSubmodules);
    options.usesLFS = true;
    const QString path = destinationURL().toLocalFile();
    return {ZODivCloneCommands::gitCloneRequest(remoteURL(), path, options),
            ZODivCloneCommands::lfsInstallRequest(path)};
}
