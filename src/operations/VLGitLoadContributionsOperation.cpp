/*
 * Asks git who contributed up to a revision and converts each returned author record into a
 * contribution, in the order received. Revision, optional path and limit are fixed at
 * construction; the execute step does the query and the conversion, then stores the list under a
 * mutex for the accessor to copy.
 */
#include "VLGitLoadContributionsOperation.h"

#include "Assert.h"
#include "ZODivContributionInfo.h"

VLGitLoadContributionsOperation::VLGitLoadContributionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, std::optional<QString> filePath,
    unsigned limit)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
    , m_limit(limit)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

std::shared_ptr<VLGitLoadContributionsOperation>
VLGitLoadContributionsOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& revision,
    const std::optional<QString>& filePath, unsigned limit)
{
    return std::make_shared<VLGitLoadContributionsOperation>(std::move(managedObjectContext), repository,
                                                             revision, filePath, limit);
}

QList<VLGitContribution> VLGitLoadContributionsOperation::loadedContributions() const
{
    const std::lock_guard lock(m_contributionsMutex);
    return m_loadedContributions;
}

void VLGitLoadContributionsOperation::execute()
{
    // No path becomes an empty list, which means the whole history; a path gives a list of one. A
    // path that is set but empty still counts as a path and passes one empty string.
    const QStringList filePaths = m_filePath ? QStringList{*m_filePath} : QStringList();
    ErrorPtr error;
    const auto infos = ZODivContributionInfo::allContributionInfosForRepository(
        gitRepository(), m_revision, filePaths, m_limit, ZODivContributionOption::Authors, &error);
    if (!infos)
        return finishWithError(error);
    QList<VLGitContribution> contributions;
    contributions.reserve(infos->size());
    for (const ZODivContributionInfo& info : *infos)
        contributions.append(VLGitContribution::contributionWithGitContribution(info));
    // Held for the assignment only; the query and the conversion work on locals.
    const std::lock_guard lock(m_contributionsMutex);
    m_loadedContributions = std::move(contributions);
}
