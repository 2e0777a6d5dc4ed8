#pragma once

#include "Error.h"
#include "VLUpdateChangeset.h"
#include "ZODivBranch.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <utility>

class VLGitBranch;
class VLGitRepository;

// Matches the repository's branch records to the branches git lists: the records are fetched once
// and matched by full ref name in memory; records are created, updated and destroyed, only values
// that differ are written, and what changed is recorded.
class VLGitBranchesUpdater {
public:
    VLGitBranchesUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivBranch> gitBranches);

    // The listing kept of these branches (VLGitKeptRefListing): per branch what its record holds.
    static QByteArray keptListing(const QList<ZODivBranch>& gitBranches);
    // Updates only the records of these full names (the branches whose listing entries changed
    // while the others' records are known to be in line), with the branches whose upstreams they
    // are or name. A change of the detached HEAD (the empty name) updates every record.
    void setChangedRefNames(QSet<QString> changedRefNames);

    // False with the store's error when the records cannot be read.
    bool update(ErrorPtr* error);
    const VLUpdateChangeset& changeset() const { return m_changeset; }
    // The named branch records after the update, by full ref name.
    const QHash<QString, std::shared_ptr<VLGitBranch>>& branchesByFullRefName() const
    {
        return m_byFullRefName;
    }
    // The branches that have an upstream now or had one before the update: only those can have
    // tracked refs to bring in line, since upstreams are recorded along with trackedRemoteName.
    const QList<std::pair<std::shared_ptr<VLGitBranch>, ZODivBranch>>& branchesWithUpstreams() const
    {
        return m_branchesWithUpstreams;
    }

private:
    void updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch);
    void updateSVNBinding(VLGitBranch& branch, const ZODivBranch& gitBranch);
    void noteChanged(const VLGitBranch& branch);

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivBranch> m_gitBranches;
    // Empty when every record is updated.
    QSet<QString> m_refNamesToUpdate;
    bool m_hasSVNRemotes = false;
    VLUpdateChangeset m_changeset;
    QHash<QString, std::shared_ptr<VLGitBranch>> m_byFullRefName;
    QList<std::pair<std::shared_ptr<VLGitBranch>, ZODivBranch>> m_branchesWithUpstreams;
};
