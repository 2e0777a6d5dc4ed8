#pragma once

#include "VLServiceRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestAdapter;
class VLServiceRepository;
class VLServiceRepositoryAdapter;

// Loads one stored pull request again, with the statistics only the pull request alone carries,
// and copies it onto its record. An answer without a pull request changes nothing. One member per
// service makes the requests.
class VLServiceUpdatePullRequestOperation : public VLServiceRepositoryOperation {
public:
    // The member for the type of the repository owner's service; none for a service without pull
    // requests.
    static std::shared_ptr<VLServiceUpdatePullRequestOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServiceRepository& serviceRepository,
                                      const VLServiceAccount& account,
                                      const VLServicePullRequest& servicePullRequest);

    VLServiceUpdatePullRequestOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
                                        const ObjectID& servicePullRequestID);

    QString title() const override;
    const ObjectID& servicePullRequestID() const { return m_servicePullRequestID; }
    // What the store step changed; none before it ran.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void operationWillExecute() override;
    void execute() override;
    // The copy stage; false when the member cannot ask.
    virtual bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                            const VLServicePullRequest& servicePullRequest) = 0;
    // Returns once the answer, a failure or a cancel ended the requests.
    virtual void performFetchRequest() = 0;

    void addFetchedPullRequest(std::shared_ptr<const VLServicePullRequestAdapter> pullRequest);
    void addFetchedHeadBranchRepository(std::shared_ptr<const VLServiceRepositoryAdapter> repository);
    void addFetchedBaseBranchRepository(std::shared_ptr<const VLServiceRepositoryAdapter> repository);
    // One answered request of the chain: an error (a service error already) or a cancel ends it as
    // the response error; the last one ends the wait. True when the chain may go on.
    bool didReceiveResponse(const ErrorPtr& error, int statusCode, bool isLast);

private:
    bool validateUpdatePullRequest();
    bool updateWithFetchedInformation(ErrorPtr* error);

    ObjectID m_servicePullRequestID;
    mutable std::mutex m_mutex;
    std::shared_ptr<const VLServicePullRequestAdapter> m_fetchedPullRequest;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_fetchedHeadBranchRepository;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_fetchedBaseBranchRepository;
    std::optional<VLUpdateChangeset> m_changeset;
};
