/*
 * Copies one fetched pull request onto its stored record, then tells whether that changed anything
 * worth reporting. update() sets the plain fields, resolves the assignees through the shared
 * lookup, and updates or creates the head and base branches. The order matters, because a moved
 * head clears the statistics before delivered ones are written. hasChanges() looks at the pending
 * changes of the record and its branches and at a flag set for the assignees, so it is to be asked
 * after update().
 */
#include "VLServicePullRequestUpdater.h"

#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestBranchAdapter.h"
#include "VLServicePullRequestBranchUpdater.h"
#include "VLServicePullRequestLookup.h"

VLServicePullRequestUpdater::VLServicePullRequestUpdater(VLServicePullRequest& servicePullRequest,
                                                         const VLServicePullRequestAdapter& fetched,
                                                         VLServicePullRequestLookup& lookup)
    : m_servicePullRequest(servicePullRequest)
    , m_fetchedServicePullRequest(fetched)
    , m_lookup(lookup)
{
}

void VLServicePullRequestUpdater::update()
{
    VLServicePullRequest& record = m_servicePullRequest;
    const VLServicePullRequestAdapter& fetched = m_fetchedServicePullRequest;
    // The record's setters write only what differs.
    record.setTitle(fetched.servicePullRequestTitle());
    record.setBody(fetched.servicePullRequestBody());
    record.setClosedAt(fetched.servicePullRequestClosedAt());
    record.setMergedAt(fetched.servicePullRequestMergedAt());
    updateAssignees();
    // The address stored is the one the service wrote last time, read and encoded: the same text
    // again needs neither, which cost a third of an unchanged pull request's merge.
    if (const QString webURL = fetched.servicePullRequestWebURLText();
        webURL.isEmpty() || webURL != record.webURLString())
        record.setWebURLString(VLServicePullRequestAdapter::webURLStringFromString(webURL));
    record.setState(fetched.servicePullRequestState());
    record.setMergeable(fetched.servicePullRequestIsMergeable());
    record.setDraft(fetched.servicePullRequestIsDraft());
    // Must come before the statistics below: it may reset them for a new head commit, and would
    // otherwise wipe the numbers just delivered.
    updateBranches();
    record.setVersion(fetched.servicePullRequestVersion());
    record.setForkedRepository(fetched.isServiceForkedRepository());
    if (m_updatesPropertiesIncludedInIndividualFetch) {
        // A value of -1 means that the answer did not carry the number, so the stored one stays.
        // Zero is a real value and is written: additions of 0 replace a stored 12, additions of -1
        // leave the 12.
        const auto known = [](qint64 value, auto set) {
            if (value != -1)
                set(value);
        };
        known(fetched.servicePullRequestNumberOfCommits(), [&](qint64 v) { record.setNumberOfCommits(v); });
        known(fetched.servicePullRequestNumberOfChangedFiles(),
              [&](qint64 v) { record.setNumberOfChangedFiles(v); });
        known(fetched.servicePullRequestAdditions(), [&](qint64 v) { record.setAdditions(v); });
        known(fetched.servicePullRequestDeletions(), [&](qint64 v) { record.setDeletions(v); });
        // Unlike the four above, the comment count is written without the check for -1.
        record.setNumberOfComments(fetched.servicePullRequestNumberOfComments());
    }
    // The date moves only when none is stored or the stored one is at least
    // LastLoadedDateResolution old, so frequent reloads of an unchanged pull request do not write
    // to the record each time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime loaded = record.lastLoadedDate();
    if (!loaded.isValid() ||
        loaded.msecsTo(now) >= std::chrono::milliseconds(LastLoadedDateResolution).count())
        record.setLastLoadedDate(now);
}

bool VLServicePullRequestUpdater::hasChanges() const
{
    const auto changed = [](const ManagedObject* object) {
        if (!object)
            return false;
        // A new record counts as changed whatever its values are.
        if (object->isInserted())
            return true;
        // The load date is taken out of this copy, so a fetch that brought nothing but a newer
        // date is not reported as a change.
        QVariantMap changes = object->changedValues();
        changes.remove(QStringLiteral("lastLoadedDate"));
        return !changes.isEmpty();
    };
    // Branches are records of their own, so a new commit hash on one would not show among the pull
    // request's own values. A missing branch counts as unchanged.
    return m_assigneesChanged || changed(&m_servicePullRequest) ||
           changed(m_servicePullRequest.branch().get()) || changed(m_servicePullRequest.baseBranch().get());
}

void VLServicePullRequestUpdater::updateAssignees()
{
    // Merges the single assignee and the list into one, in that order and without repeats:
    // assignee A with the list A, B gives A, B. The repeat check compares pointers, which works
    // because the lookup returns the same record for the same account within a run.
    QList<std::shared_ptr<VLServiceAccount>> assignees;
    const auto add = [&](const std::shared_ptr<const VLServiceAccountAdapter>& adapter) {
        if (!adapter)
            return;
        // Null for an account that cannot be identified or created; it is left out of the list.
        const auto account = m_lookup.fetchOrCreateServiceAccount(*adapter);
        if (account && !assignees.contains(account))
            assignees.append(account);
    };
    add(m_fetchedServicePullRequest.servicePullRequestAssignee());
    for (const auto& assignee : m_fetchedServicePullRequest.servicePullRequestAssignees())
        add(assignee);
    // The comparison includes the order, so B, A against a stored A, B counts as a change. If the
    // service names nobody, the empty list clears the stored assignees.
    if (assignees != m_servicePullRequest.assignees()) {
        m_servicePullRequest.setAssignees(assignees);
        m_assigneesChanged = true;
    }
}

void VLServicePullRequestUpdater::updateBranches()
{
    VLServicePullRequest& record = m_servicePullRequest;
    // Without a fetched head the stored branch is left as it is; the same goes for the base below.
    if (const auto head = m_fetchedServicePullRequest.servicePullRequestBranch()) {
        if (const auto branch = record.branch()) {
            const QString hash = head->servicePullRequestBranchCommitHash();
            // The statistics survive only if both hashes are known and equal; an empty hash on
            // either side resets them, since the head may have moved. The comparison has to
            // precede the branch update, which may overwrite the stored hash.
            if (branch->commitHash().isEmpty() || hash.isEmpty() || branch->commitHash() != hash)
                record.resetStatistics();
            VLServicePullRequestBranchUpdater::updatePullRequestBranch(
                *branch, *head, m_fetchedHeadBranchRepository, m_lookup);
        } else {
            record.setBranch(VLServicePullRequestBranchUpdater::createServicePullRequestBranch(
                *head, m_fetchedHeadBranchRepository, m_lookup));
        }
    }
    if (const auto base = m_fetchedServicePullRequest.servicePullRequestBaseBranch()) {
        if (const auto branch = record.baseBranch())
            VLServicePullRequestBranchUpdater::updatePullRequestBranch(
                *branch, *base, m_fetchedBaseBranchRepository, m_lookup);
        else
            record.setBaseBranch(VLServicePullRequestBranchUpdater::createServicePullRequestBranch(
                *base, m_fetchedBaseBranchRepository, m_lookup));
    }
}
