#pragma once

#include "HostingAPIClient.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServiceRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <optional>

class VLServiceAccount;
class VLServicePullRequest;
class VLServiceRepository;

// Loads the conversation of one pull request, page by page, then makes its stored comments match
// in one step; stored only when every reported page arrived and the run was not cancelled. A next
// page is asked for as soon as an answer tells of it, and the answers are taken in the order asked.
// One member per service makes the requests.
class VLServiceUpdatePullRequestCommentsOperation : public VLServiceRepositoryOperation {
public:
    // The member for the type of the author's service; none for a service without pull requests
    // or a pull request without repository or author.
    static std::shared_ptr<VLServiceUpdatePullRequestCommentsOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& managedObjectContext,
                                      const VLServicePullRequest& servicePullRequest,
                                      const VLServiceAccount& account);

    VLServiceUpdatePullRequestCommentsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                const ObjectID& serviceAccountID,
                                                const ObjectID& serviceRepositoryID,
                                                const ObjectID& servicePullRequestID);

    QString title() const override;
    const ObjectID& servicePullRequestID() const { return m_servicePullRequestID; }
    VLServicePullRequestCommentInfo::Infos commentInfos() const;
    // What the store step changed; none before it ran.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void operationWillExecute() override;
    void execute() override;
    // The copy stage; false when the member cannot ask.
    virtual bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                            const VLServicePullRequest& servicePullRequest) = 0;
    virtual void performFetchRequest() = 0;
    // The top comments the store step takes of everything collected: a member whose pages hold
    // replies apart from their parents links them here.
    virtual VLServicePullRequestCommentInfo::Infos
    treeOfCommentInfos(const VLServicePullRequestCommentInfo::Infos& collected) const
    {
        return collected;
    }
    // What a member makes of one answer: the service error, or the page's top comments in order and
    // how many entries the answer held (a page of entries without comments is no end).
    struct AnsweredPage {
        ErrorPtr error;
        int statusCode = 0;
        VLServicePullRequestCommentInfo::Infos comments;
        qsizetype entries = 0;
        HostingAPIPaging paging;
    };
    // The answer of the conversation's page at that place (see askLinkedPages).
    void didReceivePage(qint64 place, AnsweredPage page);

private:
    bool validateUpdatePullRequestComments();
    bool updateWithFetchedComments(ErrorPtr* error);
    // One answer, in the order of asking; the outcome of the paging.
    PageOutcome handlePage(const AnsweredPage& page);

    ObjectID m_servicePullRequestID;
    mutable std::mutex m_mutex;
    VLServicePullRequestCommentInfo::Infos m_commentInfos;
    std::optional<VLUpdateChangeset> m_changeset;
};
