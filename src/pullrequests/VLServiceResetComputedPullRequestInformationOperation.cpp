/*
 * The reset happens in one block on the context's queue: the four counts are set to -1, the change
 * is noted and the context saved. The result leaves that block in a local variable and is then
 * stored under the mutex, which changeset() also takes, so the lock is never held during the save.
 */
#include "VLServiceResetComputedPullRequestInformationOperation.h"

#include "ManagedObjectContext.h"
#include "VLLog.h"
#include "VLServicePullRequest.h"

#include <QCoreApplication>

VLServiceResetComputedPullRequestInformationOperation::VLServiceResetComputedPullRequestInformationOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& servicePullRequestID)
    : VLServiceOperation(std::move(context))
    , m_servicePullRequestID(servicePullRequestID)
{
}

QString VLServiceResetComputedPullRequestInformationOperation::title() const
{
    return QCoreApplication::translate("VLServiceResetComputedPullRequestInformationOperation",
                                       "Reset Pull Request Statistics");
}

std::optional<VLUpdateChangeset> VLServiceResetComputedPullRequestInformationOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceResetComputedPullRequestInformationOperation::execute()
{
    ErrorPtr error;
    std::optional<VLUpdateChangeset> changeset;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto pullRequest = VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, nullptr);
        if (!pullRequest || pullRequest->isDeleted())
            return;
        pullRequest->setNumberOfCommits(-1);
        pullRequest->setNumberOfChangedFiles(-1);
        pullRequest->setAdditions(-1);
        pullRequest->setDeletions(-1);
        VLUpdateChangeset changes;
        // Asked before the save, while the new values are still pending. A record without changes
        // gives an empty changeset, which differs from the none of a missing record or a failed
        // save.
        if (pullRequest->hasChanges())
            changes.addUpdatedObject(*pullRequest);
        if (context.hasChanges() && !context.save(&error)) {
            // Drops the unsaved -1 values, which a later save of this context would otherwise
            // write.
            context.rollback();
            return;
        }
        changeset = changes;
    });
    {
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
    }
    if (error) {
        VLLog::write(VLLog::Category::Default, error->localizedDescription());
        finishWithError(error);
    }
}
