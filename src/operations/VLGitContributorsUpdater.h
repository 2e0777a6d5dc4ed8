#pragma once

#include "Error.h"
#include "VLUpdateChangeset.h"
#include "ZODivContributionInfo.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Brings the repository's contributor records in line with the counted authors and committers:
// one record per name and e-mail, those in neither list deleted. Runs in the record's context,
// which it does not save.
class VLGitContributorsUpdater {
public:
    VLGitContributorsUpdater(std::shared_ptr<VLGitRepository> repository,
                             QList<ZODivContributionInfo> gitAuthorContributions,
                             QList<ZODivContributionInfo> gitCommitterContributions);

    bool update(ErrorPtr* error);
    // What the last update inserted, changed and deleted.
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivContributionInfo> m_gitAuthorContributions;
    const QList<ZODivContributionInfo> m_gitCommitterContributions;
    VLUpdateChangeset m_changeset;
};
