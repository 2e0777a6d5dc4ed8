#pragma once

#include "HostingAPIResponse.h"
#include "VLServiceAccountOperation.h"
#include "VLServiceRepositoryFetchInfo.h"

#include <memory>
#include <mutex>

class VLServiceAPIErrorMapper;
struct AzureDevOpsAPIRepository;
struct BitbucketAPIRepository;
struct GitHubAPIRepository;
struct StashAPIRepository;
class VLServiceAccount;
class VLServiceOrganizationAdapter;
class VLServiceRepositoryAdapter;

// Fetches the one repository a fetch info names, by owner and name, and creates or updates its
// record and its owner's (for GitLab, the owner's group chain first); nothing else of the account
// is touched or removed. The stored record's ID is the result.
class VLServiceFetchRepositoryOperation : public VLServiceAccountOperation {
public:
    // The operation for the account's service type: GitHub, GitLab, Bitbucket, Bitbucket Server
    // and Azure DevOps; none for the others.
    static std::shared_ptr<VLServiceFetchRepositoryOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount,
                                      const VLServiceRepositoryFetchInfo& fetchInfo);

    VLServiceFetchRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                                      const ObjectID& serviceAccountID,
                                      VLServiceRepositoryFetchInfo fetchInfo);

    QString title() const override;
    const VLServiceRepositoryFetchInfo& serviceRepositoryFetchInfo() const { return m_fetchInfo; }
    // The stored repository once the operation ended; null when nothing was stored.
    ObjectID serviceRepositoryID() const;

protected:
    void execute() override;
    // Starts the request of the account's service and waits for the answer.
    virtual void performFetchRequest();
    void setFetchedRepository(std::shared_ptr<const VLServiceRepositoryAdapter> repository);
    // A group of the owner's chain, nearest first.
    void addFetchedGroup(std::shared_ptr<const VLServiceOrganizationAdapter> group);

private:
    // An answer: the mapped error, or the repository (no repository: nothing to store).
    template <class Result>
    void didReceiveResponse(const HostingAPIResponse<Result>* response, const VLServiceAPIErrorMapper& mapper,
                            std::shared_ptr<const VLServiceRepositoryAdapter> (*adapt)(const Result&));
    void didReceiveGitHubRepository(const HostingAPIResponse<GitHubAPIRepository>* response);
    void didReceiveBitbucketRepository(const HostingAPIResponse<BitbucketAPIRepository>* response);
    void didReceiveStashRepository(const HostingAPIResponse<StashAPIRepository>* response);
    void didReceiveAzureDevOpsRepository(const HostingAPIResponse<AzureDevOpsAPIRepository>* response);
    bool validateFetchRepository() const;
    bool createOrUpdateServiceRepository(ErrorPtr* error);

    const VLServiceRepositoryFetchInfo m_fetchInfo;
    mutable std::mutex m_mutex;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_fetchedRepository;
    QList<std::shared_ptr<const VLServiceOrganizationAdapter>> m_fetchedGroups;
    ObjectID m_serviceRepositoryID;
};
