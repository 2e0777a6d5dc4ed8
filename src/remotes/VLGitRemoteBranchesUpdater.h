#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivRemote.h"

#include <QHash>
#include <memory>

class VLGitRemote;
class VLGitRemoteBranch;

// Matches one remote's remote-branch records to the branches git lists for it, by full ref name,
// through one table of every remote branch of the repository made once per reload (a record found
// there keeps its remote). Never saves.
class VLGitRemoteBranchesUpdater {
public:
    using RemoteBranchTable = QHash<QString, std::shared_ptr<VLGitRemoteBranch>>;

    VLGitRemoteBranchesUpdater(std::shared_ptr<VLGitRemote> remote, const ZODivRemote& gitRemote,
                               const RemoteBranchTable& remoteBranchesByFullRefName);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRemote> m_remote;
    const ZODivRemote& m_gitRemote;
    const RemoteBranchTable& m_remoteBranchesByFullRefName;
    VLUpdateChangeset m_changeset;
};
