#include "VLGitHistoryManager.h"

#include "Assert.h"
#include "VLGitChangeset.h"
#include "VLGitExistsCommitOperation.h"
#include "VLGitResolveCommitHashOperation.h"
#include "VLGitHelpers.h"
#include "VLGitChangesetByComparingRevisionsOperation.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "VLGitLoadRevisionRangeChangesetOperation.h"
#include "VLGitLoadCommitCountOperation.h"
#include "VLGitLoadCommitHashesOperation.h"
#include "VLGitLoadCommitOperation.h"
#include "VLGitLoadCommitsOperation.h"
#include "VLGitLoadContributionsOperation.h"
#include "VLGitLoadDiffsOperation.h"
#include "VLGitLoadTreeEntriesOperation.h"
#include "VLGitRevisionRange.h"
#include "VLGitTreeEntryCache.h"

#include <type_traits>

namespace {
// Runs a query's operation and answers its result, or nothing with the operation's error. The
// result may be a base class's.
template <typename Operation, typename Result>
std::optional<Result> runQuery(const VLGitManager& manager,
                               const std::shared_ptr<std::type_identity_t<Operation>>& operation,
                               Result (Operation::*result)() const, ErrorPtr* error)
{
    if (!manager.runOperation(operation, error))
        return std::nullopt;
    return ((*operation).*result)();
}

// Enqueues a query's operation; the handler gets its result, or an empty one with the error.
template <typename Operation, typename Result>
void enqueueQuery(const VLGitManager& manager, const std::shared_ptr<Operation>& operation,
                  Result (Operation::*result)() const,
                  std::type_identity_t<std::function<void(const Result&, const ErrorPtr&)>> completionHandler)
{
    // Weak: the operation owns the completion block that holds this handler.
    const std::weak_ptr<Operation> weakOperation = operation;
    manager.enqueueOperation(
        operation,
        [weakOperation, result, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? ((*operation).*result)() : Result(), error);
        });
}
} // namespace

VLGitHistoryManager::VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
    , m_treeEntryCache(std::make_shared<VLGitTreeEntryCache>())
{
}

VLGitHistoryManager::~VLGitHistoryManager() = default;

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

std::optional<VLGitCommit>
VLGitHistoryManager::loadCommitForRevision(const QString& revision, bool verifyGPGSignature, ErrorPtr* error)
{
    return runQuery(*this,
                    VLGitLoadCommitOperation::operationWithManagedObjectContext(
                        backgroundContext(), repository(), revision, verifyGPGSignature),
                    &VLGitLoadCommitOperation::loadedCommit, error);
}

void VLGitHistoryManager::loadCommitForRevision(const QString& revision, bool verifyGPGSignature,
                                                CommitHandler completionHandler)
{
    enqueueQuery(*this,
                 VLGitLoadCommitOperation::operationWithManagedObjectContext(
                     backgroundContext(), repository(), revision, verifyGPGSignature),
                 &VLGitLoadCommitOperation::loadedCommit, std::move(completionHandler));
}

std::optional<QList<VLGitCommit>>
VLGitHistoryManager::loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                             const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    return runQuery(*this,
                    VLGitLoadCommitsOperation::operationWithManagedObjectContext(
                        backgroundContext(), repository(), revisions, filePaths, options),
                    &VLGitLoadCommitsOperation::loadedCommits, error);
}

void VLGitHistoryManager::loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                                  const std::optional<VLGitLogOptions>& options,
                                                  CommitsHandler completionHandler)
{
    enqueueQuery(*this,
                 VLGitLoadCommitsOperation::operationWithManagedObjectContext(
                     backgroundContext(), repository(), revisions, filePaths, options),
                 &VLGitLoadCommitsOperation::loadedCommits, std::move(completionHandler));
}

std::optional<QStringList>
VLGitHistoryManager::loadCommitHashesForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                                  const std::optional<VLGitLogOptions>& options,
                                                  ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitLoadCommitHashesOperation>(backgroundContext(), repository(),
                                                                     revisions, filePaths, options),
                    &VLGitLoadCommitHashesOperation::loadedCommitHashes, error);
}

void VLGitHistoryManager::loadCommitHashesForRevisions(const QStringList& revisions,
                                                       const QStringList& filePaths,
                                                       const std::optional<VLGitLogOptions>& options,
                                                       CommitHashesHandler completionHandler)
{
    enqueueQuery(*this,
                 std::make_shared<VLGitLoadCommitHashesOperation>(backgroundContext(), repository(),
                                                                  revisions, filePaths, options),
                 &VLGitLoadCommitHashesOperation::loadedCommitHashes, std::move(completionHandler));
}

std::optional<QStringList> VLGitHistoryManager::loadCommitHashesForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    const QString range = revisionRange.startRevision() + QStringLiteral("..") + revisionRange.endRevision();
    return loadCommitHashesForRevisions({range}, filePaths, options, error);
}

std::optional<quint64>
VLGitHistoryManager::countCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                              const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitLoadCommitCountOperation>(backgroundContext(), repository(),
                                                                    revisions, filePaths, options),
                    &VLGitLoadCommitCountOperation::loadedCommitCount, error);
}

VLGitRepositoryOperationPtr
VLGitHistoryManager::countCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                              const std::optional<VLGitLogOptions>& options,
                                              CountHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLoadCommitCountOperation>(backgroundContext(), repository(),
                                                                           revisions, filePaths, options);
    enqueueQuery<VLGitLoadCommitCountOperation, quint64>(
        *this, operation, &VLGitLoadCommitCountOperation::loadedCommitCount, std::move(completionHandler));
    return operation;
}

void VLGitHistoryManager::resolveCommitHashForRevision(const QString& revision, CommitHashHandler completionHandler)
{
    enqueueQuery(*this, std::make_shared<VLGitResolveCommitHashOperation>(backgroundContext(), repository(), revision),
                 &VLGitResolveCommitHashOperation::resolvedCommitHash, std::move(completionHandler));
}

std::optional<bool> VLGitHistoryManager::existsCommitWithRevision(const QString& revision, ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitExistsCommitOperation>(backgroundContext(), repository(), revision),
                    &VLGitExistsCommitOperation::commitExists, error);
}

VLGitRepositoryOperationPtr VLGitHistoryManager::existsCommitWithRevision(const QString& revision,
                                                                          ExistsHandler completionHandler)
{
    const auto operation =
        std::make_shared<VLGitExistsCommitOperation>(backgroundContext(), repository(), revision);
    enqueueQuery<VLGitExistsCommitOperation, bool>(
        *this, operation, &VLGitExistsCommitOperation::commitExists, std::move(completionHandler));
    return operation;
}

std::optional<QList<VLGitTreeEntry>> VLGitHistoryManager::loadTreeEntriesForCommitHash(
    const QString& commitHash, const std::optional<QString>& filePath, bool recursive, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(VLGitHelpers::isValidCommitHash(commitHash),
                        "[VLGitHelpers isValidCommitHash:commitHash]");
    if (auto cached = m_treeEntryCache->treeEntries(commitHash, filePath, recursive))
        return cached;
    const auto operation = std::make_shared<VLGitLoadTreeEntriesOperation>(backgroundContext(), repository(),
                                                                           commitHash, filePath);
    operation->setRecursive(recursive);
    auto entries = runQuery(*this, operation, &VLGitLoadTreeEntriesOperation::loadedTreeEntries, error);
    if (entries)
        m_treeEntryCache->setTreeEntries(*entries, commitHash, filePath, recursive);
    return entries;
}

void VLGitHistoryManager::loadTreeEntriesForCommitHash(const QString& commitHash,
                                                       const std::optional<QString>& filePath, bool recursive,
                                                       TreeEntriesHandler completionHandler)
{
    VL_PARAMETER_ASSERT(VLGitHelpers::isValidCommitHash(commitHash),
                        "[VLGitHelpers isValidCommitHash:commitHash]");
    if (auto cached = m_treeEntryCache->treeEntries(commitHash, filePath, recursive)) {
        if (completionHandler)
            completionHandler(*cached, nullptr);
        return;
    }
    const auto operation = std::make_shared<VLGitLoadTreeEntriesOperation>(backgroundContext(), repository(),
                                                                           commitHash, filePath);
    operation->setRecursive(recursive);
    const std::weak_ptr<VLGitTreeEntryCache> weakCache = m_treeEntryCache;
    enqueueQuery<VLGitLoadTreeEntriesOperation, QList<VLGitTreeEntry>>(
        *this, operation, &VLGitLoadTreeEntriesOperation::loadedTreeEntries,
        [weakCache, commitHash, filePath, recursive, completionHandler = std::move(completionHandler)](
            const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
            if (const auto cache = weakCache.lock(); cache && !error)
                cache->setTreeEntries(entries, commitHash, filePath, recursive);
            if (completionHandler)
                completionHandler(entries, error);
        });
}

std::shared_ptr<VLGitChangeset>
VLGitHistoryManager::loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                                              const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                              ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitLoadCommitChangesetOperation>(backgroundContext(), repository(),
                                                                        revision, filePaths, diffOptions),
                    &VLGitLoadCommitChangesetOperation::loadedChangeset, error)
        .value_or(nullptr);
}

std::shared_ptr<VLGitChangeset> VLGitHistoryManager::changesetByComparingRevision(
    const QString& revision, const QString& toRevision, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitChangesetByComparingRevisionsOperation>(
                        backgroundContext(), repository(), revision, toRevision, filePaths, diffOptions),
                    &VLGitChangesetByComparingRevisionsOperation::loadedChangeset, error)
        .value_or(nullptr);
}

std::shared_ptr<VLGitChangeset> VLGitHistoryManager::loadChangesetForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(*this,
                    std::make_shared<VLGitLoadRevisionRangeChangesetOperation>(
                        backgroundContext(), repository(), revisionRange, filePaths, diffOptions),
                    &VLGitLoadRevisionRangeChangesetOperation::loadedChangeset, error)
        .value_or(nullptr);
}

void VLGitHistoryManager::loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                   ChangesetHandler completionHandler)
{
    enqueueQuery(*this,
                 std::make_shared<VLGitLoadCommitChangesetOperation>(backgroundContext(), repository(),
                                                                     revision, filePaths, diffOptions),
                 &VLGitLoadCommitChangesetOperation::loadedChangeset, std::move(completionHandler));
}
