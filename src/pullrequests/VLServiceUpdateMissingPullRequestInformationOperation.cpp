/*
 * Writes the statistics handed in at construction into one stored pull request. The checks, the
 * writes and the save share one block on the context; the resulting changeset is published after
 * it under the mutex that changeset() takes too. Refused values end the run without an error.
 */
#include "VLServiceUpdateMissingPullRequestInformationOperation.h"

#include "ManagedObjectContext.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"

#include <QCoreApplication>

VLServiceUpdateMissingPullRequestInformationOperation::VLServiceUpdateMissingPullRequestInformationOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& servicePullRequestID,
    QString headCommitHash, Statistics statistics)
    : VLServiceOperation(std::move(context))
    , m_servicePullRequestID(servicePullRequestID)
    , m_headCommitHash(std::move(headCommitHash))
    , m_statistics(statistics)
{
}

QString VLServiceUpdateMissingPullRequestInformationOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdateMissingPullRequestInformationOperation",
                                       "Update Pull Request Statistics");
}

std::optional<VLUpdateChangeset> VLServiceUpdateMissingPullRequestInformationOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceUpdateMissingPullRequestInformationOperation::execute()
{
    ErrorPtr error;
    std::optional<VLUpdateChangeset> changeset;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, &error);
        if (!pullRequest)
            return;
        // Clears whatever the lookup left, so that the check at the end reports a failed save
        // only.
        error = nullptr;
        // The stored hash may be a shortened one: "a1b2c3" accepts values computed for "A1B2C3D4".
        // An empty hash would be a prefix of any commit and is therefore refused separately.
        const auto head = pullRequest->branch();
        // A head that moved meanwhile makes these values another commit's.
        if (pullRequest->statisticsProvidedByService() || !head ||
            !m_headCommitHash.startsWith(head->commitHash(), Qt::CaseInsensitive) ||
            head->commitHash().isEmpty()) {
            appendProgressOutput(QStringLiteral("The pull request changed meanwhile; nothing stored."));
            return;
        }
        pullRequest->setNumberOfCommits(m_statistics.numberOfCommits);
        pullRequest->setNumberOfChangedFiles(m_statistics.numberOfChangedFiles);
        pullRequest->setAdditions(m_statistics.additions);
        pullRequest->setDeletions(m_statistics.deletions);
        // Stays empty when the pull request reports no changes, but is still published: an empty
        // changeset, not none.
        VLUpdateChangeset changes;
        if (pullRequest->hasChanges())
            changes.addUpdatedObject(*pullRequest);
        // After a failed save the rollback keeps the values from going out with a later save of
        // this context, and the changeset stays none.
        if (context.hasChanges() && !context.save(&error)) {
            context.rollback();
            return;
        }
        changeset = changes;
    });
    {
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
    }
    if (error)
        finishWithError(error);
}
