#pragma once

#include "VLServicePullRequestsPageMerger.h"
#include "VLServicePullRequestsUpdater.h"
#include "VLServiceRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLServiceAccount;
class VLServiceRepository;

// Loads every pull request of a service repository, page by page, each page merged while the
// next one is asked for, and saves the stored ones matching the list in one step. The list is
// stored only when every reported page arrived and the run was not cancelled, since what it lacks
// is deleted. One member per service makes the requests.
class VLServiceUpdatePullRequestsOperation : public VLServiceRepositoryOperation {
public:
    using Adapters = VLServicePullRequestsUpdater::Adapters;

    // The member for the type of the repository owner's service; none for a service without pull
    // requests (Beanstalk, custom ones) or a repository without owner.
    static std::shared_ptr<VLServiceUpdatePullRequestsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServiceRepository& serviceRepository,
                                      const VLServiceAccount& account);

    using VLServiceRepositoryOperation::VLServiceRepositoryOperation;

    QString title() const override;
    bool isUpdatePullRequestsOperation() const override { return true; }
    // What the store step changed; none before it ran.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void operationWillExecute() override;
    void execute() override;
    // The copy stage: what the member reads of the repository and its owner before it asks;
    // false when it cannot ask.
    virtual bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) = 0;
    virtual void performFetchRequest() = 0;
    // One answered page, in the service's order; true when the member starts the next one.
    bool didReceivePage(const ErrorPtr& error, int statusCode, const Adapters& page,
                        const HostingAPIPaging& paging);

private:
    bool validateUpdatePullRequests();
    bool updateWithFetchedPullRequests(ErrorPtr* error);

    mutable std::mutex m_mutex;
    Adapters m_fetchedPullRequests;
    // Made when the run starts; the pages go to it as they come.
    std::unique_ptr<VLServicePullRequestsPageMerger> m_merger;
    std::optional<VLUpdateChangeset> m_changeset;
};
