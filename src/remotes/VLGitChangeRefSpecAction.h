#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteInfo.h"

enum class VLGitRefSpecType;

// Adds, replaces or deletes one refspec of a remote's list (fetch, push, or a git-svn remote's
// trunk, branches or tags); the remotes are reloaded afterwards.
class VLGitChangeRefSpecAction : public VLGitRemoteAction {
public:
    // No old text adds the new one; no new text deletes the old one.
    VLGitChangeRefSpecAction(const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
                             VLGitRefSpecType type, QString oldRefSpec, QString newRefSpec);

protected:
    void main() override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitRefSpecType m_type;
    const QString m_oldRefSpec;
    const QString m_newRefSpec;
};
