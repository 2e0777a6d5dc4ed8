#pragma once

#include "VLGitRemoteAction.h"

#include <QString>

// Undoes Add Remote: deletes the remote while its URL is still the one added
// (`VLGitRemoteManager::deleteAddedRemote`); a remote gone already leaves nothing to do.
class VLGitUndoAddRemoteAction : public VLGitRemoteAction {
public:
    VLGitUndoAddRemoteAction(const std::shared_ptr<VLGitRepository>& repository, QString remoteName,
                             QString remoteURL);

protected:
    void main() override;

private:
    const QString m_remoteName;
    const QString m_remoteURL;
};
