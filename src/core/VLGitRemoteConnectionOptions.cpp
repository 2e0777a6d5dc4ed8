/*
 * Reads the remote these options belong to from their relation.
 */
#include "VLGitRemoteConnectionOptions.h"

#include "VLGitRemote.h"

std::shared_ptr<VLGitRemote> VLGitRemoteConnectionOptions::remote() const
{
    return toOneAs<VLGitRemote>(QStringLiteral("remote"));
}
