#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivBranch.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Matches the repository's remote records (with their URLs) to the remotes git lists, by name, and
// each remote's remote-branch records to its remote-tracking branches, by full ref name: creates,
// updates and destroys records, writing only values that differ. The changeset lists the remote records; a
// remote whose branches changed counts as updated.
class VLGitRemoteBranchesUpdater {
public:
    VLGitRemoteBranchesUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivRemoteBranches> gitRemotes);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivRemoteBranches> m_gitRemotes;
    VLUpdateChangeset m_changeset;
};
