#include "VLServiceUpdatePullRequestCommentsOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentsUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdateAzureDevOpsPullRequestCommentsOperation.h"
#include "VLServiceUpdateBitbucketPullRequestCommentsOperation.h"
#include "VLServiceUpdateGitHubPullRequestCommentsOperation.h"
#include "VLServiceUpdateGitLabPullRequestCommentsOperation.h"
#include "VLServiceUpdateStashPullRequestCommentsOperation.h"

#include <QCoreApplication>

std::shared_ptr<VLServiceUpdatePullRequestCommentsOperation>
VLServiceUpdatePullRequestCommentsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& servicePullRequest,
    const VLServiceAccount& account)
{
    VL_PARAMETER_ASSERT(context, "managedObjectContext");
    const auto author = servicePullRequest.user();
    const auto service = author ? author->service() : nullptr;
    const auto repository = servicePullRequest.repository();
    if (!repository)
        return nullptr;
    const ObjectID accountID = account.objectID();
    const ObjectID repositoryID = repository->objectID();
    const ObjectID pullRequestID = servicePullRequest.objectID();
    switch (service ? service->type() : VLServiceType::None) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return std::make_shared<VLServiceUpdateGitHubPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
    case VLServiceType::GitSwarm:
        return std::make_shared<VLServiceUpdateGitLabPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceType::AzureDevOps:
    case VLServiceType::AzureDevOpsServer:
        return std::make_shared<VLServiceUpdateAzureDevOpsPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceType::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceType::Stash:
        return std::make_shared<VLServiceUpdateStashPullRequestCommentsOperation>(context, accountID, repositoryID,
                                                                                  pullRequestID);
    default:
        return nullptr;
    }
}

VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID)
    : VLServiceRepositoryOperation(std::move(context), serviceAccountID, serviceRepositoryID)
    , m_servicePullRequestID(servicePullRequestID)
{
    VL_PARAMETER_ASSERT(!servicePullRequestID.isNull(), "servicePullRequest");
}

QString VLServiceUpdatePullRequestCommentsOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePullRequestCommentsOperation",
                                       "Update Pull Request Comments");
}

VLServicePullRequestCommentInfo::Infos VLServiceUpdatePullRequestCommentsOperation::commentInfos() const
{
    std::lock_guard lock(m_mutex);
    return m_commentInfos;
}

std::optional<VLUpdateChangeset> VLServiceUpdatePullRequestCommentsOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

bool VLServiceUpdatePullRequestCommentsOperation::validateUpdatePullRequestComments()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(serviceRepositoryID(), nullptr));
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, nullptr);
        const auto owner = repository ? repository->account() : nullptr;
        valid = owner && pullRequest && pullRequest->repository() && pullRequest->user() &&
                readValues(*repository, *owner, *pullRequest);
    });
    return valid;
}

void VLServiceUpdatePullRequestCommentsOperation::operationWillExecute()
{
    VLServiceRepositoryOperation::operationWillExecute();
    if (hasServiceAccountCredentials() && !validateUpdatePullRequestComments())
        finish();
}

bool VLServiceUpdatePullRequestCommentsOperation::didReceivePage(
    const ErrorPtr& error, int statusCode, const VLServicePullRequestCommentInfo::Infos& page,
    qsizetype entries, const HostingAPIPaging& paging)
{
    qsizetype total = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!error)
            m_commentInfos += page;
        total = m_commentInfos.size();
    }
    // Paged on the answer itself: a page of system notes only is not the end.
    const PageOutcome outcome =
        VLServiceRepositoryOperation::didReceivePage(error, statusCode, entries, paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(QCoreApplication::translate("VLServiceUpdatePullRequestCommentsOperation",
                                                         "Fetched %1 pull request comments")
                                 .arg(total));
    return outcome == PageOutcome::NextPage;
}

void VLServiceUpdatePullRequestCommentsOperation::execute()
{
    if (!fetchAndStore([this] { performFetchRequest(); },
                       [this](ErrorPtr* error) { return updateWithFetchedComments(error); }))
        return;
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

bool VLServiceUpdatePullRequestCommentsOperation::updateWithFetchedComments(ErrorPtr* error)
{
    const VLServicePullRequestCommentInfo::Infos infos = treeOfCommentInfos(commentInfos());
    bool succeeded = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, error);
        if (!pullRequest) {
            succeeded = false;
            return;
        }
        VLServicePullRequestCommentsUpdater updater(pullRequest, infos);
        updater.update();
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            succeeded = false;
            return;
        }
        std::lock_guard lock(m_mutex);
        m_changeset = updater.changeset();
    });
    return succeeded;
}
