/*
 * Takes a value snapshot of a remote branch record and derives its ref names from the stored short
 * name and the remote's name.
 */
#include "VLGitRemoteBranchInfo.h"

#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

std::optional<VLGitRemoteBranchInfo>
VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(const VLGitRemoteBranch& branch)
{
    const auto remote = branch.remote();
    if (!remote)
        return std::nullopt;
    return VLGitRemoteBranchInfo{branch.refName(), branch.commitHash(), branch.isHead(),
                                 VLGitRemoteInfo::remoteInfoWithRemote(*remote)};
}

QString VLGitRemoteBranchInfo::fullRefName() const
{
    return QStringLiteral("refs/remotes/") + name;
}

QString VLGitRemoteBranchInfo::localRefName() const
{
    // The slash is part of the prefix: for remote origin, `origin/feature/x` gives `feature/x`,
    // while `origin2/main` stays whole.
    const QString prefix = remoteInfo.name + QLatin1Char('/');
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

QString VLGitRemoteBranchInfo::localFullRefName() const
{
    return QStringLiteral("refs/heads/") + localRefName();
}
