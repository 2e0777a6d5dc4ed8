#pragma once

#include <QDateTime>
#include <chrono>

class VLServicePullRequest;
class VLServicePullRequestAdapter;
class VLServicePullRequestLookup;
class VLServiceRepositoryAdapter;

// Copies one fetched pull request onto its record with its branches; writes only what differs
// and never saves. Identifier, number, creation date and author are the creator's.
class VLServicePullRequestUpdater {
public:
    // The load stamp is renewed only when older than this, so that a re-sync of an unchanged
    // list writes nothing; the week-long clean-up needs no finer stamp.
    static constexpr std::chrono::hours LastLoadedDateResolution{1};

    VLServicePullRequestUpdater(VLServicePullRequest& servicePullRequest,
                                const VLServicePullRequestAdapter& fetchedServicePullRequest,
                                VLServicePullRequestLookup& lookup);

    void setFetchedHeadBranchRepository(const VLServiceRepositoryAdapter* repository)
    {
        m_fetchedHeadBranchRepository = repository;
    }
    void setFetchedBaseBranchRepository(const VLServiceRepositoryAdapter* repository)
    {
        m_fetchedBaseBranchRepository = repository;
    }
    // Also the statistics, which only the pull request fetched alone carries.
    void setUpdatesPropertiesIncludedInIndividualFetch(bool updates)
    {
        m_updatesPropertiesIncludedInIndividualFetch = updates;
    }

    void update();
    // Something besides the load stamp changed: the record, or one of its branch records.
    bool hasChanges() const;

private:
    void updateAssignees();
    void updateBranches();

    VLServicePullRequest& m_servicePullRequest;
    const VLServicePullRequestAdapter& m_fetchedServicePullRequest;
    VLServicePullRequestLookup& m_lookup;
    const VLServiceRepositoryAdapter* m_fetchedHeadBranchRepository = nullptr;
    const VLServiceRepositoryAdapter* m_fetchedBaseBranchRepository = nullptr;
    bool m_updatesPropertiesIncludedInIndividualFetch = false;
    bool m_assigneesChanged = false;
};
