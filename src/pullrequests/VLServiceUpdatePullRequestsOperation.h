#pragma once

#include "HostingAPIClient.h"
#include "VLServicePullRequestsPageMerger.h"
#include "VLServicePullRequestsUpdater.h"
#include "VLServiceRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLServiceAccount;
class VLServiceRepository;

// Loads every pull request of a service repository, page by page, and saves the stored ones
// matching the list in one step. A next page is asked for as soon as an answer tells of it (from
// its headers, where the service pages by headers), so the answer's parse, decode and merge run
// while the next one comes; answers are taken in the order they were asked for, whatever order
// they arrive in. The list is stored only when every reported page arrived and the run was not
// cancelled, since what it lacks is deleted. One member per service makes the requests.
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

    // What a member makes of one answer: the service error, or the page's pull requests.
    struct AnsweredPage {
        ErrorPtr error;
        int statusCode = 0;
        Adapters pullRequests;
        HostingAPIPaging paging;
    };
    // The answer of the list's page at that place (see askNumberedPages and askLinkedPages).
    void didReceivePage(qint64 place, AnsweredPage page);

private:
    bool validateUpdatePullRequests();
    bool updateWithFetchedPullRequests(ErrorPtr* error);
    // One answer, in the order of asking; the outcome of the paging.
    PageOutcome handlePage(const AnsweredPage& page);

    mutable std::mutex m_mutex;
    Adapters m_fetchedPullRequests;
    // Made when the run starts; the pages go to it as they come.
    std::unique_ptr<VLServicePullRequestsPageMerger> m_merger;
    std::optional<VLUpdateChangeset> m_changeset;
};
