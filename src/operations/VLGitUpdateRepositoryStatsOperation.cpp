/*
 * Counts commits per author and committer with git, then stores both lists on the repository's
 * contributors in one edit. The counting happens before the record context is entered, so a long
 * walk does not hold it. Timing is logged on the failing path as well as on the normal one, before
 * any error is reported.
 */
#include "VLGitUpdateRepositoryStatsOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitContributorsUpdater.h"
#include "VLGitRepository.h"
#include "ZODivContributionInfo.h"

namespace {

// The most commits each contribution count reads, so that huge histories stay affordable.
constexpr unsigned ContributionCommitLimit = 20000;

} // namespace

VLGitUpdateRepositoryStatsOperation::VLGitUpdateRepositoryStatsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    VLGitRepositoryDescriptor repositoryDescriptor)
    : VLGitRepositoryOperation(std::move(managedObjectContext), std::move(repositoryDescriptor),
                               {.title = QStringLiteral("Update Repository Stats"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
{
    // The parameter has been moved into the base class by now, so the check asks the base for the
    // ID. A descriptor without a record ID is refused because the counts are stored on that
    // record.
    VL_PARAMETER_ASSERT(!repositoryID().isNull(), "repositoryDescriptor");
}

std::shared_ptr<VLGitUpdateRepositoryStatsOperation>
VLGitUpdateRepositoryStatsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    // The null case is handled again here so that a null repository is not dereferenced should the
    // assertion let execution continue; the empty descriptor then meets the constructor's own
    // check.
    return std::make_shared<VLGitUpdateRepositoryStatsOperation>(
        std::move(managedObjectContext),
        repository ? VLGitRepositoryDescriptor(*repository) : VLGitRepositoryDescriptor());
}

void VLGitUpdateRepositoryStatsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    // Used for a failed count only. It logs the time first, so that the cost of a walk that gave
    // nothing is recorded too, and then ends the operation with the error.
    const auto failWith = [&](const ErrorPtr& error) {
        logTimingInfoWithExecutionDate(executionDate);
        finishWithError(error);
    };

    ErrorPtr error;
    // Both counts from one walk of every ref: on a large history each walk takes as long as git's
    // whole log.
    beginDetailedProgressStep(QStringLiteral("Loading author and committer contributions"));
    const auto contributions = ZODivContributionInfo::allAuthorsAndCommittersForRepository(
        gitRepository(), QString::fromLatin1(ZODivAllRefsRevision), ContributionCommitLimit, &error);
    // Without counts the edit is not entered, and the contributors stored earlier stay as they
    // are.
    if (!contributions)
        return failWith(error);

    beginDetailedProgressStep(QStringLiteral("Accessing Managed Object Context"));
    error = updateContributors(contributions->authors, contributions->committers);
    logTimingInfoWithExecutionDate(executionDate);
    // Cancelled after the counts were stored, the operation still ends without an error.
    if (!isCancelled() && error)
        finishWithError(error);
}

ErrorPtr
VLGitUpdateRepositoryStatsOperation::updateContributors(const QList<ZODivContributionInfo>& authors,
                                                        const QList<ZODivContributionInfo>& committers)
{
    return saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                  VLUpdateChangeset&, ErrorPtr* error) {
        beginDetailedProgressStep(QStringLiteral("Updating contributors"));
        // The updater's result is the result of the edit: if it returns false, the error it filled
        // in is the one the edit passes on. Both lists go in together, so one save covers authored
        // and committed counts.
        return VLGitContributorsUpdater(repository, authors, committers).update(error);
    });
}
