/*
 * Builds the single git command of a plain clone from the remote URL, the local destination path
 * and two flags; the constructor only hands its arguments to the base class.
 */
#include "VLGitCloneRepositoryOperation.h"

#include "VLGitCloneOptions.h"
#include "ZODivCloneCommands.h"

VLGitCloneRepositoryOperation::VLGitCloneRepositoryOperation(QString remoteURL, QUrl destinationURL,
                                                             VLGitRemoteConnectionPtr remoteConnection,
                                                             QVariantMap options)
    : VLGitCloneOperation(std::move(remoteURL), std::move(destinationURL), std::move(remoteConnection),
                          std::move(options))
{
}

QList<GitRunRequest> VLGitCloneRepositoryOperation::gitRequests() const
{
    ZODivCloneCommands::GitCloneOptions options;
    options.isBare = boolOption(VLGitCloneRepositoryOptionBare);
    options.initializesSubmodules = boolOption(VLGitCloneRepositoryOptionInitializeSubmodules);
    // toLocalFile() gives an empty path for a URL that is not a file URL, so the destination must
    // be one.
    return {ZODivCloneCommands::gitCloneRequest(remoteURL(), destinationURL().toLocalFile(), options)};
}
