#include "VLGitHistoryManager.h"

#include "VLGitLoadContributionsOperation.h"
#include "VLGitLoadDiffsOperation.h"
#include "VLGitRevisionRange.h"

VLGitHistoryManager::VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitHistoryManager>
VLGitHistoryManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitHistoryManager>(repository);
}

std::optional<QList<VLGitContribution>> VLGitHistoryManager::loadContributionsForRevision(
    const QString& revision, const std::optional<QString>& filePath, unsigned limit, ErrorPtr* error)
{
    const auto operation = VLGitLoadContributionsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revision, filePath, limit);
    if (!runOperation(operation, error))
        return std::nullopt;
    return operation->loadedContributions();
}

void VLGitHistoryManager::loadContributionsForRevision(const QString& revision,
                                                       const std::optional<QString>& filePath, unsigned limit,
                                                       ContributionsHandler completionHandler)
{
    const auto operation = VLGitLoadContributionsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revision, filePath, limit);
    // Weak: the operation owns the completion block that holds this handler.
    const std::weak_ptr<VLGitLoadContributionsOperation> weakOperation = operation;
    enqueueOperation(operation, [weakOperation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        const auto operation = weakOperation.lock();
        if (completionHandler)
            completionHandler(
                operation && !error ? operation->loadedContributions() : QList<VLGitContribution>(), error);
    });
}

void VLGitHistoryManager::loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                                               const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                               DiffsHandler completionHandler)
{
    enqueueLoadDiffsOperation(
        std::make_shared<VLGitLoadDiffsOperation>(backgroundContext(), repository(),
                                                  VLGitLoadDiffsOperation::Comparison::Commit, revision,
                                                  QString(), filePaths, diffOptions),
        std::move(completionHandler));
}

void VLGitHistoryManager::diffsByComparingRevision(const QString& revision, const QString& toRevision,
                                                   const QStringList& filePaths,
                                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                   DiffsHandler completionHandler)
{
    enqueueLoadDiffsOperation(
        std::make_shared<VLGitLoadDiffsOperation>(backgroundContext(), repository(),
                                                  VLGitLoadDiffsOperation::Comparison::Revisions, revision,
                                                  toRevision, filePaths, diffOptions),
        std::move(completionHandler));
}

void VLGitHistoryManager::loadDiffsForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, DiffsHandler completionHandler)
{
    enqueueLoadDiffsOperation(
        std::make_shared<VLGitLoadDiffsOperation>(
            backgroundContext(), repository(), VLGitLoadDiffsOperation::Comparison::RevisionRange,
            revisionRange.startRevision(), revisionRange.endRevision(), filePaths, diffOptions),
        std::move(completionHandler));
}

void VLGitHistoryManager::enqueueLoadDiffsOperation(const std::shared_ptr<VLGitLoadDiffsOperation>& operation,
                                                    DiffsHandler completionHandler)
{
    // Weak: the operation owns the completion block that holds this handler.
    const std::weak_ptr<VLGitLoadDiffsOperation> weakOperation = operation;
    enqueueOperation(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->loadedDiffs() : QList<ZODivDiff>(), error);
        });
}
