#pragma once

#include "VLGitRemoteAction.h"

#include <QStringList>

// Deletes remotes in order; the first failure ends it, and the remotes deleted before stay deleted
// (the reload that follows shows them gone).
class VLGitDeleteRemotesAction : public VLGitRemoteAction {
public:
    VLGitDeleteRemotesAction(const std::shared_ptr<VLGitRepository>& repository, QStringList remoteNames);

    const QStringList& remoteNames() const { return m_remoteNames; }

protected:
    void main() override;

private:
    const QStringList m_remoteNames;
};
