/*
 * An action that renames one remote; both names are fixed at construction and used when main()
 * runs.
 */
#pragma once

#include "VLGitRemoteAction.h"

class VLGitRenameRemoteAction : public VLGitRemoteAction {
public:
    VLGitRenameRemoteAction(const std::shared_ptr<VLGitRepository>& repository, QString remoteName,
                            QString theNewRemoteName);

protected:
    void main() override;

private:
    const QString m_remoteName;
    const QString m_theNewRemoteName;
};
