#pragma once

#include "VLGitRemoteInfo.h"

#include <QString>
#include <optional>

class VLGitRemoteBranch;

// A remote branch as a command took it, with its remote's snapshot.
struct VLGitRemoteBranchInfo {
    QString name; // "origin/main"
    QString commitHash;
    bool isHead = false;
    VLGitRemoteInfo remoteInfo;

    // None when the branch has no remote.
    static std::optional<VLGitRemoteBranchInfo>
    remoteBranchInfoWithRemoteBranch(const VLGitRemoteBranch& branch);

    QString fullRefName() const;      // "refs/remotes/origin/main"
    QString localFullRefName() const; // "refs/heads/main", by the remote's name
    QString localRefName() const;     // "main"
};
