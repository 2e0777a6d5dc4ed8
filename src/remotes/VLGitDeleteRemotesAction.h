#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteInfo.h"

#include <QStringList>

// Deletes remotes in order; the first failure ends it, and the remotes deleted before stay deleted
// (the reload that follows shows them gone). Their configuration sections, as git had them, go into
// `removedSections` when given, for an undo that brings them back as they were.
class VLGitDeleteRemotesAction : public VLGitRemoteAction {
public:
    VLGitDeleteRemotesAction(const std::shared_ptr<VLGitRepository>& repository, QStringList remoteNames,
                             std::shared_ptr<VLGitRemovedRemoteSections> removedSections = nullptr);

    const QStringList& remoteNames() const { return m_remoteNames; }

protected:
    void main() override;

private:
    const QStringList m_remoteNames;
    const std::shared_ptr<VLGitRemovedRemoteSections> m_removedSections;
};
