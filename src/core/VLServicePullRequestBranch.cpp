/*
 * Keeps one side of a pull request as a managed record and finds its counterpart in a local clone.
 * The clone lookups start from remoteBranchInRepository, which matches a remote by its linked
 * service repository and then a branch by short name; ref name, commit hash and local tracking
 * branch are derived from what it finds. On save the record stamps its modification date and
 * compares itself with its committed values, and a change that matters clears the statistics of
 * the pull request it belongs to.
 */
#include "VLServicePullRequestBranch.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRecordHelpers.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServicePullRequestBranch> VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
    const QString& refName, const QString& commitHash, const std::shared_ptr<VLServiceAccount>& user,
    const std::shared_ptr<VLServiceRepository>& repository, ManagedObjectContext& managedObjectContext)
{
    // The record is inserted first because the setters need an object to write to. Its two pull
    // request relations stay untouched here; this class only reads them.
    auto branch = managedObjectContext.insert<VLServicePullRequestBranch>();
    branch->setRefName(refName);
    branch->setCommitHash(commitHash);
    branch->setUser(user);
    branch->setRepository(repository);
    return branch;
}

QString VLServicePullRequestBranch::makeForkedPullRequestBranchNameWithServiceRepository(
    const VLServiceRepository& repository, const QString& refName)
{
    VL_PARAMETER_ASSERT(!refName.isEmpty(), "refName");
    // Either link of this chain may be missing, and the plain name is then returned. With the user
    // name "octo" and the ref "fix", GitHub gets "octo:fix" and another service gets "fix".
    const auto owner = repository.account();
    const auto service = owner ? owner->service() : nullptr;
    if (service && apiFamily(service->type()) == VLServiceAPIFamily::GitHub)
        return owner->username() + QLatin1Char(':') + refName;
    return refName;
}

bool VLServicePullRequestBranch::statisticsAvailableForPullRequest(const VLServicePullRequest& pullRequest)
{
    // Zero counts as unknown, so 2 commits and 1 changed file with no added or deleted lines are
    // reported as unavailable. resetStatsIfNecessary relies on this: once it has written zeros the
    // test fails, and later saves do not write them again.
    return pullRequest.numberOfCommits() > 0 && pullRequest.numberOfChangedFiles() > 0 &&
           (pullRequest.additions() > 0 || pullRequest.deletions() > 0);
}

std::shared_ptr<VLServiceAccount> VLServicePullRequestBranch::user() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("user"));
}

void VLServicePullRequestBranch::setUser(const std::shared_ptr<VLServiceAccount>& user)
{
    setToOne(QStringLiteral("user"), user);
}

std::shared_ptr<VLServiceRepository> VLServicePullRequestBranch::repository() const
{
    return toOneAs<VLServiceRepository>(QStringLiteral("repository"));
}

void VLServicePullRequestBranch::setRepository(const std::shared_ptr<VLServiceRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

std::shared_ptr<VLServicePullRequest> VLServicePullRequestBranch::headPullRequest() const
{
    return toOneAs<VLServicePullRequest>(QStringLiteral("headPullRequest"));
}

std::shared_ptr<VLServicePullRequest> VLServicePullRequestBranch::basePullRequest() const
{
    return toOneAs<VLServicePullRequest>(QStringLiteral("basePullRequest"));
}

std::shared_ptr<VLGitRemoteBranch>
VLServicePullRequestBranch::remoteBranchInRepository(const VLGitRepository& repository) const
{
    const auto serviceRepository = this->repository();
    if (!serviceRepository)
        return nullptr;
    for (const auto& remote : repository.allRemotesSortedByRelevance()) {
        const auto linked = remote->serviceRepository();
        // Records are compared by object ID, not by pointer. A linked remote that lacks the branch
        // does not end the search; the next remote linked to the same service repository is tried.
        if (!linked || linked->objectID() != serviceRepository->objectID())
            continue;
        for (const auto& remoteBranch : remote->allRemoteBranches())
            if (remoteBranch->localRefName() == refName())
                return remoteBranch;
    }
    return nullptr;
}

QString VLServicePullRequestBranch::matchingRefNameInRepository(const VLGitRepository& repository) const
{
    const auto remoteBranch = remoteBranchInRepository(repository);
    return remoteBranch ? remoteBranch->refName() : QString();
}

QString VLServicePullRequestBranch::commitHashInRepository(const VLGitRepository& repository) const
{
    const auto remoteBranch = remoteBranchInRepository(repository);
    // The hash comes from the clone, so it can differ from commitHash(), which holds what was last
    // set on this record.
    return remoteBranch ? remoteBranch->commitHash() : QString();
}

std::shared_ptr<VLGitBranch> VLServicePullRequestBranch::localBranchThatTracksCorrectRemoteBranchInRepository(
    const VLGitRepository& repository) const
{
    const auto remoteBranch = remoteBranchInRepository(repository);
    if (!remoteBranch)
        return nullptr;
    const auto local = repository.branchForRefName(refName());
    if (!local)
        return nullptr;
    // An equal name is not enough: a local "fix" that tracks some other remote's "fix" gives null.
    // A branch of another name that tracks the right remote branch is not found either, since only
    // refName() is looked up.
    for (const auto& tracked : local->allTrackedRefs())
        if (tracked->objectID() == remoteBranch->objectID())
            return local;
    return nullptr;
}

QVariantMap VLServicePullRequestBranch::dictionaryRepresentation() const
{
    // Null strings become empty ones, which leaves "<null>" to mean a missing user or repository.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    const QString null = QStringLiteral("<null>");
    const auto owner = user();
    const auto serviceRepository = repository();
    return {{QStringLiteral("refName"), text(refName())},
            {QStringLiteral("commitHash"), text(commitHash())},
            {QStringLiteral("user"), owner ? QVariant(owner->dictionaryRepresentation()) : QVariant(null)},
            {QStringLiteral("repository"),
             serviceRepository ? QVariant(text(serviceRepository->repositoryID())) : QVariant(null)}};
}

void VLServicePullRequestBranch::awakeFromInsert()
{
    VLServiceRecordStampModifiedInsert(*this);
}

void VLServicePullRequestBranch::willSave()
{
    VLServiceRecordStampModifiedSave(*this);
    resetStatsIfNecessary();
}

void VLServicePullRequestBranch::resetStatsIfNecessary()
{
    // A new branch has no stored value to differ from.
    if (isDeleted() || isInserted())
        return;
    const auto zero = [](VLServicePullRequest& pullRequest) {
        pullRequest.setNumberOfCommits(0);
        pullRequest.setNumberOfChangedFiles(0);
        pullRequest.setAdditions(0);
        pullRequest.setDeletions(0);
    };
    // For a base side only the name matters: going from "main" to "develop" clears the counts, a
    // new commit hash does not. The return keeps a base branch from ever reaching the head rule
    // below.
    if (const auto base = basePullRequest()) {
        const QVariant saved = committedValue(QStringLiteral("refName"));
        if (saved.typeId() == QMetaType::QString && saved.toString() != refName() &&
            statisticsAvailableForPullRequest(*base))
            zero(*base);
        return;
    }
    const auto head = headPullRequest();
    if (!head || head->statisticsProvidedByService())
        return;
    // The committed value is the one from before this save, so it must be read here, while the two
    // can still differ. A value that is not a string, such as an unset one, gives nothing to
    // compare with and leaves the statistics alone.
    const QVariant saved = committedValue(QStringLiteral("commitHash"));
    if (saved.typeId() == QMetaType::QString && saved.toString() != commitHash() &&
        statisticsAvailableForPullRequest(*head))
        zero(*head);
}
