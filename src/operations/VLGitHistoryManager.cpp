/*
 * Turns questions about a repository's history into operations, one kind for each sort of
 * question, built on the background context and the repository. A method that returns its result
 * hands the operation and a pointer to its result getter to runQuery; one that takes a handler
 * hands the same pair to enqueueQuery. Two paths do more than that. Tree listings are looked up in
 * a cache owned by the manager and stored there after a successful load, and commit loads with a
 * handler join an equal load already under way through a registry shared between managers.
 */
#include "VLGitHistoryManager.h"

#include "Assert.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetByComparingRevisionsOperation.h"
#include "VLGitCheckRevisionIsAncestorOfRevisionOperation.h"
#include "VLGitCommitLoadsInFlight.h"
#include "VLGitDiffOptions.h"
#include "VLGitExistsCommitOperation.h"
#include "VLGitFormatPatchOperation.h"
#include "VLGitHelpers.h"
#include "VLGitLoadBlobOperation.h"
#include "VLGitLoadCommitChangesetOperation.h"
#include "VLGitLoadCommitCountOperation.h"
#include "VLGitLoadCommitHashesOperation.h"
#include "VLGitLoadCommitOperation.h"
#include "VLGitLoadCommitsOperation.h"
#include "VLGitLoadCommitsWithHashPrefixOperation.h"
#include "VLGitLoadContributionsOperation.h"
#include "VLGitLoadDiffsOperation.h"
#include "VLGitLoadRevisionRangeChangesetOperation.h"
#include "VLGitLoadSingleCommitsOperation.h"
#include "VLGitLoadTreeEntriesOperation.h"
#include "VLGitResolveCommitHashOperation.h"
#include "VLGitRevisionRange.h"
#include "VLGitTreeEntryCache.h"
#include "VLGitValidateRebaseOperation.h"
#include "VLGitValidateRewriteCommitsOperation.h"

namespace {

// Builds the operation for all six diff methods, so the comparison alone says how the two revision
// strings are to be read. Commit uses the first and leaves the second empty, Revisions takes the
// two sides to compare, and RevisionRange takes the start and the end of a range.
std::shared_ptr<VLGitLoadDiffsOperation> loadDiffsOperation(const VLGitManager& manager,
                                                            VLGitLoadDiffsOperation::Comparison comparison,
                                                            const QString& revision, const QString& otherRevision,
                                                            const QStringList& filePaths,
                                                            const std::shared_ptr<const VLGitDiffOptions>& diffOptions)
{
    return std::make_shared<VLGitLoadDiffsOperation>(manager.backgroundContext(), manager.repository(), comparison,
                                                     revision, otherRevision, filePaths, diffOptions);
}

// Maps the two flags to the part of the cache key that tells listings of one path apart. Without
// recursive, filesOnly is not looked at: (false, true) and (false, false) both give TopLevel.
// Callers therefore set filesOnly only together with recursive, which gives Files.
VLGitTreeEntryCache::Listing listingOf(bool recursive, bool filesOnly)
{
    if (!recursive)
        return VLGitTreeEntryCache::Listing::TopLevel;
    return filesOnly ? VLGitTreeEntryCache::Listing::Files : VLGitTreeEntryCache::Listing::Recursive;
}

} // namespace

// The cache belongs to this one manager. It is held by a shared pointer so that completion
// handlers can keep a weak reference to it and notice when the manager is gone.
VLGitHistoryManager::VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
    , m_treeEntryCache(std::make_shared<VLGitTreeEntryCache>())
{
}

VLGitHistoryManager::~VLGitHistoryManager() = default;

// Each call makes a new manager with an empty tree cache, so a caller that wants to profit from
// earlier listings has to keep the manager it got.
std::shared_ptr<VLGitHistoryManager>
VLGitHistoryManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitHistoryManager>(repository);
}

// The getter is passed as a member pointer rather than called here, because the operation has no
// result until it has run. The optional keeps a failed query apart from a successful one that
// found nothing, which is an engaged optional with an empty list.
std::optional<QList<VLGitContribution>> VLGitHistoryManager::loadContributionsForRevision(
    const QString& revision, const std::optional<QString>& filePath, unsigned limit, ErrorPtr* error)
{
    return runQuery(VLGitLoadContributionsOperation::operationWithManagedObjectContext(
                        backgroundContext(), repository(), revision, filePath, limit),
                    &VLGitLoadContributionsOperation::loadedContributions, error);
}

// Takes the same operation and getter as the returning overload, but the outcome reaches the
// handler instead of the caller. A change to the arguments of one overload has to be made in the
// other too, or the two will answer differently.
void VLGitHistoryManager::loadContributionsForRevision(const QString& revision,
                                                       const std::optional<QString>& filePath, unsigned limit,
                                                       ContributionsHandler completionHandler)
{
    enqueueQuery(VLGitLoadContributionsOperation::operationWithManagedObjectContext(
                     backgroundContext(), repository(), revision, filePath, limit),
                 &VLGitLoadContributionsOperation::loadedContributions, std::move(completionHandler));
}

// A commit comparison needs a single revision, hence the empty string in the place of the second
// one.
std::optional<QList<ZODivDiff>>
VLGitHistoryManager::loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                                          const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::Commit, revision,
                                       QString(), filePaths, diffOptions),
                    &VLGitLoadDiffsOperation::loadedDiffs, error);
}

void VLGitHistoryManager::loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                                               const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                               DiffsHandler completionHandler)
{
    enqueueQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::Commit, revision, QString(),
                                    filePaths, diffOptions),
                 &VLGitLoadDiffsOperation::loadedDiffs, std::move(completionHandler));
}

// The order of the two revisions is kept all the way into the operation, revision first and
// toRevision second. A diff has a direction, so swapping them would show additions as deletions.
std::optional<QList<ZODivDiff>> VLGitHistoryManager::diffsByComparingRevision(
    const QString& revision, const QString& toRevision, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::Revisions, revision,
                                       toRevision, filePaths, diffOptions),
                    &VLGitLoadDiffsOperation::loadedDiffs, error);
}

void VLGitHistoryManager::diffsByComparingRevision(const QString& revision, const QString& toRevision,
                                                   const QStringList& filePaths,
                                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                   DiffsHandler completionHandler)
{
    enqueueQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::Revisions, revision,
                                    toRevision, filePaths, diffOptions),
                 &VLGitLoadDiffsOperation::loadedDiffs, std::move(completionHandler));
}

// The two ends travel as separate strings, not joined as "start..end" the way the commit hash
// methods do it. Given the same two strings, this call differs from diffsByComparingRevision only
// in the comparison value, so that value must not be mixed up.
std::optional<QList<ZODivDiff>> VLGitHistoryManager::loadDiffsForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::RevisionRange,
                                       revisionRange.startRevision(), revisionRange.endRevision(), filePaths,
                                       diffOptions),
                    &VLGitLoadDiffsOperation::loadedDiffs, error);
}

void VLGitHistoryManager::loadDiffsForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, DiffsHandler completionHandler)
{
    enqueueQuery(loadDiffsOperation(*this, VLGitLoadDiffsOperation::Comparison::RevisionRange,
                                    revisionRange.startRevision(), revisionRange.endRevision(), filePaths,
                                    diffOptions),
                 &VLGitLoadDiffsOperation::loadedDiffs, std::move(completionHandler));
}

// Nothing is remembered between calls: asking twice for the same revision runs two operations.
// That suits revisions such as a branch name, which can point to another commit the next time.
std::optional<VLGitCommit>
VLGitHistoryManager::loadCommitForRevision(const QString& revision, bool verifyGPGSignature, ErrorPtr* error)
{
    return runQuery(VLGitLoadCommitOperation::operationWithManagedObjectContext(
                        backgroundContext(), repository(), revision, verifyGPGSignature),
                    &VLGitLoadCommitOperation::loadedCommit, error);
}

void VLGitHistoryManager::loadCommitForRevision(const QString& revision, bool verifyGPGSignature,
                                                CommitHandler completionHandler)
{
    enqueueQuery(VLGitLoadCommitOperation::operationWithManagedObjectContext(
                     backgroundContext(), repository(), revision, verifyGPGSignature),
                 &VLGitLoadCommitOperation::loadedCommit, std::move(completionHandler));
}

// Runs a load of its own, even while an equal one started with a handler is under way. It neither
// files itself with the shared loads nor streams commits; the caller gets the whole list at the
// end.
std::optional<QList<VLGitCommit>>
VLGitHistoryManager::loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                             const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    return runQuery(VLGitLoadCommitsOperation::operationWithManagedObjectContext(
                        backgroundContext(), repository(), revisions, filePaths, options),
                    &VLGitLoadCommitsOperation::loadedCommits, error);
}

// Passes an empty stream handler, so the caller hears only of the end. The load still goes through
// the shared registry and can be joined by a caller that does want the stream.
void VLGitHistoryManager::loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                                  const std::optional<VLGitLogOptions>& options,
                                                  CommitsHandler completionHandler)
{
    loadCommitsForRevisions(revisions, filePaths, options, {}, std::move(completionHandler));
}

// Lets equal requests share one run. The request is reduced to a text key, and the handlers are
// filed under it. The first caller starts the operation; later ones with the same key return at
// once and are served by the load already running. From then on the operation talks only to the
// registry, which passes commits and the final result on to the handlers filed under the key.
void VLGitHistoryManager::loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                                  const std::optional<VLGitLogOptions>& options,
                                                  CommitStreamHandler commitHandler,
                                                  CommitsHandler completionHandler)
{
    // Built before it is known whether it will run, because its descriptor supplies the repository
    // part of the key. If another load already covers the query, this operation is dropped without
    // being enqueued.
    const auto operation = VLGitLoadCommitsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revisions, filePaths, options);
    // NUL parts no revision, path or digest holds.
    const QChar separator(u'\0');
    // One NUL parts the items of a list and two part the lists. Revisions "main" and "dev" with
    // the path "a.txt" give the directory, NUL, "main", NUL, "dev", NUL, NUL, "a.txt", NUL, NUL
    // and the options' identifier. With single separators throughout, "dev" as a revision and
    // "dev" as a path could yield the same key. Order counts as well: "dev" before "main" is a
    // different query and loads separately.
    const QString query = operation->repositoryDescriptor().gitDirectoryURL().toString() + separator +
                          revisions.join(separator) + separator + separator + filePaths.join(separator) +
                          separator + separator + (options ? options->identifier() : QString());
    auto& loads = VLGitCommitLoadsInFlight::sharedLoads();
    // The handlers are filed before the operation is enqueued, so they are in place when the first
    // commit arrives. Both are moved from here, so nothing below may use them. A false result
    // means that a load for this query is already running and will serve them.
    if (!loads.addHandler(query, std::move(completionHandler), std::move(commitHandler)))
        return;
    // Every load streams its commits, so that a handler filed while it runs catches up.
    operation->setCommitHandler(
        [query](const VLGitCommit& commit) { VLGitCommitLoadsInFlight::sharedLoads().addCommit(query, commit); });
    // The callbacks capture the key by value and not the manager, so a load shared with other
    // callers can end properly after this manager is destroyed. finish is called for failures as
    // well as for results and must use the same key as addHandler, or the filed handlers would
    // never hear of the end.
    enqueueQuery(operation, &VLGitLoadCommitsOperation::loadedCommits,
                 [query](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                     VLGitCommitLoadsInFlight::sharedLoads().finish(query, commits, error);
                 });
}

// Takes the same revisions, paths and options as loadCommitsForRevisions but yields just the
// hashes, for callers that do not need whole commits.
std::optional<QStringList>
VLGitHistoryManager::loadCommitHashesForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                                  const std::optional<VLGitLogOptions>& options,
                                                  ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadCommitHashesOperation>(backgroundContext(), repository(),
                                                                     revisions, filePaths, options),
                    &VLGitLoadCommitHashesOperation::loadedCommitHashes, error);
}

// Unlike loadCommitsForRevisions with a handler, this does not join equal requests: two identical
// calls enqueue two operations, and each handler is served by its own.
void VLGitHistoryManager::loadCommitHashesForRevisions(const QStringList& revisions,
                                                       const QStringList& filePaths,
                                                       const std::optional<VLGitLogOptions>& options,
                                                       CommitHashesHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitLoadCommitHashesOperation>(backgroundContext(), repository(),
                                                                  revisions, filePaths, options),
                 &VLGitLoadCommitHashesOperation::loadedCommitHashes, std::move(completionHandler));
}

std::optional<QStringList> VLGitHistoryManager::loadCommitHashesForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    // Uses git's two-dot notation: a range from "v1" to "v2" becomes the single revision "v1..v2",
    // which stands for the commits reachable from v2 but not from v1. The start commit itself is
    // therefore left out. Passing the ends as two list items would instead select the history of
    // both.
    const QString range = revisionRange.startRevision() + QStringLiteral("..") + revisionRange.endRevision();
    return loadCommitHashesForRevisions({range}, filePaths, options, error);
}

void VLGitHistoryManager::loadCommitHashesForRevisionRange(const VLGitRevisionRange& revisionRange,
                                                           const QStringList& filePaths,
                                                           const std::optional<VLGitLogOptions>& options,
                                                           CommitHashesHandler completionHandler)
{
    // Has to build the same text as the returning overload, so that both forms list the same
    // commits for a range.
    const QString range = revisionRange.startRevision() + QStringLiteral("..") + revisionRange.endRevision();
    loadCommitHashesForRevisions({range}, filePaths, options, std::move(completionHandler));
}

// No value means that the count failed, while an engaged zero means that no commit matched.
// Callers should not fold the two together with value_or(0) unless they also look at the error.
std::optional<quint64>
VLGitHistoryManager::countCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                              const std::optional<VLGitLogOptions>& options, ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadCommitCountOperation>(backgroundContext(), repository(),
                                                                    revisions, filePaths, options),
                    &VLGitLoadCommitCountOperation::loadedCommitCount, error);
}

// Hands back the enqueued operation, which the other query methods with a handler mostly do not,
// so that the caller can cancel a count whose answer is no longer wanted.
VLGitRepositoryOperationPtr
VLGitHistoryManager::countCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                              const std::optional<VLGitLogOptions>& options,
                                              CountHandler completionHandler)
{
    return enqueueQuery(std::make_shared<VLGitLoadCommitCountOperation>(backgroundContext(), repository(),
                                                                        revisions, filePaths, options),
                        &VLGitLoadCommitCountOperation::loadedCommitCount, std::move(completionHandler));
}

// Goes through an operation for whatever text is given; there is no shortcut for a revision that
// already is a full hash.
void VLGitHistoryManager::resolveCommitHashForRevision(const QString& revision, CommitHashHandler completionHandler)
{
    enqueueQuery(
        std::make_shared<VLGitResolveCommitHashOperation>(backgroundContext(), repository(), revision),
        &VLGitResolveCommitHashOperation::resolvedCommitHash, std::move(completionHandler));
}

// The result has three states: true, false, and no value if the query failed. Testing the optional
// itself tells only whether there is an answer, so an engaged false passes a plain if. Callers
// have to look at the contained value.
std::optional<bool> VLGitHistoryManager::existsCommitWithRevision(const QString& revision, ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitExistsCommitOperation>(backgroundContext(), repository(), revision),
                    &VLGitExistsCommitOperation::commitExists, error);
}

// Returns the operation so that a caller can cancel it, for instance when the text being checked
// has changed before the answer came.
VLGitRepositoryOperationPtr VLGitHistoryManager::existsCommitWithRevision(const QString& revision,
                                                                          ExistsHandler completionHandler)
{
    return enqueueQuery(
        std::make_shared<VLGitExistsCommitOperation>(backgroundContext(), repository(), revision),
        &VLGitExistsCommitOperation::commitExists, std::move(completionHandler));
}

// The operation takes the two revisions the other way round than this method does: for revision
// "A" and ofRevision "B" it is built with "B", then "A". Both are strings, so the compiler would
// not notice a swap. As with existsCommitWithRevision, an engaged false is an answer and no value
// is a failure.
std::optional<bool> VLGitHistoryManager::revisionIsAncestor(const QString& revision, const QString& ofRevision,
                                                            ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitCheckRevisionIsAncestorOfRevisionOperation>(
                        backgroundContext(), repository(), ofRevision, revision),
                    &VLGitCheckRevisionIsAncestorOfRevisionOperation::isAncestor, error);
}

// Keeps the same reversed argument order as the returning overload; the two must change together.
void VLGitHistoryManager::revisionIsAncestor(const QString& revision, const QString& ofRevision,
                                             AncestryHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitCheckRevisionIsAncestorOfRevisionOperation>(
                     backgroundContext(), repository(), ofRevision, revision),
                 &VLGitCheckRevisionIsAncestorOfRevisionOperation::isAncestor, std::move(completionHandler));
}

// What is read from the operation as its result is itself an error object, the verdict on the
// planned rewrite. It is separate from an error that keeps the check from running to its end.
void VLGitHistoryManager::validateRewriteRevisions(const QStringList& revisions,
                                                   const QString& targetRevision, bool keepsRevisions,
                                                   ValidationHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitValidateRewriteCommitsOperation>(
                     backgroundContext(), repository(), revisions, targetRevision, keepsRevisions),
                 &VLGitValidateRewriteCommitsOperation::validationError, std::move(completionHandler));
}

// Reports its verdict the way validateRewriteRevisions does, through validationError as the
// result. This only asks; the rebase itself is not started here.
void VLGitHistoryManager::validateRebase(const QString& revision, const QString& upstream,
                                         bool keepsMergeCommits, ValidationHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitValidateRebaseOperation>(backgroundContext(), repository(), revision,
                                                                upstream, keepsMergeCommits),
                 &VLGitValidateRebaseOperation::validationError, std::move(completionHandler));
}

std::optional<QList<VLGitTreeEntry>> VLGitHistoryManager::loadTreeEntriesForCommitHash(
    const QString& commitHash, const std::optional<QString>& filePath, bool recursive, ErrorPtr* error)
{
    return loadTreeEntries(commitHash, filePath, recursive, false, error);
}

// The null fifth argument stands for the batch handler, not for an error pointer. Six arguments
// select the private overload with handlers, five the one that returns its entries.
void VLGitHistoryManager::loadTreeEntriesForCommitHash(const QString& commitHash,
                                                       const std::optional<QString>& filePath, bool recursive,
                                                       TreeEntriesHandler completionHandler)
{
    loadTreeEntries(commitHash, filePath, recursive, false, nullptr, std::move(completionHandler));
}

// No path together with both flags set means the files of the whole tree, cached as Files. A
// recursive listing made by loadTreeEntriesForCommitHash is cached as Recursive, so neither can be
// served in place of the other.
std::optional<QList<VLGitTreeEntry>>
VLGitHistoryManager::loadFileEntriesForCommitHash(const QString& commitHash, ErrorPtr* error)
{
    return loadTreeEntries(commitHash, std::nullopt, true, true, error);
}

void VLGitHistoryManager::loadFileEntriesForCommitHash(const QString& commitHash,
                                                       TreeEntriesHandler completionHandler)
{
    loadTreeEntries(commitHash, std::nullopt, true, true, nullptr, std::move(completionHandler));
}

// Batches come only from an operation that really runs. If the listing is cached, batchHandler is
// not called at all, so a caller must take the full list from completionHandler and not rely on
// having collected it from batches.
void VLGitHistoryManager::loadFileEntriesForCommitHash(const QString& commitHash,
                                                       TreeEntriesBatchHandler batchHandler,
                                                       TreeEntriesHandler completionHandler)
{
    loadTreeEntries(commitHash, std::nullopt, true, true, std::move(batchHandler),
                    std::move(completionHandler));
}

std::optional<QList<VLGitTreeEntry>>
VLGitHistoryManager::loadTreeEntries(const QString& commitHash, const std::optional<QString>& filePath,
                                     bool recursive, bool filesOnly, ErrorPtr* error)
{
    // A hash is required because results are cached without ever being refreshed. The tree of a
    // commit hash cannot change, whereas a name such as "main" can move to another commit and
    // would leave an outdated listing under its key.
    VL_PARAMETER_ASSERT(VLGitHelpers::isValidCommitHash(commitHash),
                        "[VLGitHelpers isValidCommitHash:commitHash]");
    const VLGitTreeEntryCache::Listing listing = listingOf(recursive, filesOnly);
    // A hit returns without starting an operation and leaves error untouched, so the caller should
    // judge success by the returned optional.
    if (auto cached = m_treeEntryCache->treeEntries(commitHash, filePath, listing))
        return cached;
    const auto operation = std::make_shared<VLGitLoadTreeEntriesOperation>(backgroundContext(), repository(),
                                                                           commitHash, filePath);
    // These two settings must match the flags from which listing was derived, or the entries would
    // be stored under the key of another kind of listing.
    operation->setRecursive(recursive);
    operation->setListsFilesOnly(filesOnly);
    auto entries = runQuery(operation, &VLGitLoadTreeEntriesOperation::loadedTreeEntries, error);
    // A failed load is not stored, so the next call tries again. An empty listing is a valid
    // result and is stored like any other.
    if (entries)
        m_treeEntryCache->setTreeEntries(*entries, commitHash, filePath, listing);
    return entries;
}

void VLGitHistoryManager::loadTreeEntries(const QString& commitHash, const std::optional<QString>& filePath,
                                          bool recursive, bool filesOnly, TreeEntriesBatchHandler batchHandler,
                                          TreeEntriesHandler completionHandler)
{
    VL_PARAMETER_ASSERT(VLGitHelpers::isValidCommitHash(commitHash),
                        "[VLGitHelpers isValidCommitHash:commitHash]");
    const VLGitTreeEntryCache::Listing listing = listingOf(recursive, filesOnly);
    // On a hit the completion handler runs right here, on the calling thread and before this
    // method returns. Callers must be ready for that, for example by finishing their own setup
    // before the call.
    if (auto cached = m_treeEntryCache->treeEntries(commitHash, filePath, listing)) {
        if (completionHandler)
            completionHandler(*cached, nullptr);
        return;
    }
    const auto operation = std::make_shared<VLGitLoadTreeEntriesOperation>(backgroundContext(), repository(),
                                                                           commitHash, filePath);
    operation->setRecursive(recursive);
    operation->setListsFilesOnly(filesOnly);
    operation->setBatchHandler(std::move(batchHandler));
    // The callback may outlive the manager. A weak reference keeps it from prolonging the cache's
    // life, and the callback does not touch the manager itself; the hash, path and listing are
    // copied in for the same reason.
    const std::weak_ptr<VLGitTreeEntryCache> weakCache = m_treeEntryCache;
    enqueueQuery(operation, &VLGitLoadTreeEntriesOperation::loadedTreeEntries,
                 [weakCache, commitHash, filePath, listing, completionHandler = std::move(completionHandler)](
                     const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
                     // Storing comes before the completion handler is called, so a handler that
                     // asks for the same listing again finds it in the cache. If the manager is
                     // gone, just the storing is skipped and the handler is still called.
                     if (const auto cache = weakCache.lock(); cache && !error)
                         cache->setTreeEntries(entries, commitHash, filePath, listing);
                     // The entries are passed on after a failure too, so the handler has to check
                     // error before it trusts the list.
                     if (completionHandler)
                         completionHandler(entries, error);
                 });
}

// runQuery yields an optional around a shared pointer. value_or(nullptr) flattens the two layers,
// so a failed query appears to the caller as a null changeset, with error for the details.
std::shared_ptr<VLGitChangeset>
VLGitHistoryManager::loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                                              const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                              ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadCommitChangesetOperation>(backgroundContext(), repository(),
                                                                        revision, filePaths, diffOptions),
                    &VLGitLoadCommitChangesetOperation::loadedChangeset, error)
        .value_or(nullptr);
}

// Compares two revisions directly, with the same order of sides as diffsByComparingRevision, and
// reports failure as a null pointer like loadChangesetForRevision.
std::shared_ptr<VLGitChangeset> VLGitHistoryManager::changesetByComparingRevision(
    const QString& revision, const QString& toRevision, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitChangesetByComparingRevisionsOperation>(
                        backgroundContext(), repository(), revision, toRevision, filePaths, diffOptions),
                    &VLGitChangesetByComparingRevisionsOperation::loadedChangeset, error)
        .value_or(nullptr);
}

// Hands over the range as an object, while the diff methods take it apart into start and end; here
// the operation does that work.
std::shared_ptr<VLGitChangeset> VLGitHistoryManager::loadChangesetForRevisionRange(
    const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadRevisionRangeChangesetOperation>(
                        backgroundContext(), repository(), revisionRange, filePaths, diffOptions),
                    &VLGitLoadRevisionRangeChangesetOperation::loadedChangeset, error)
        .value_or(nullptr);
}

// No flattening is needed here, since the handler receives the changeset pointer and the error
// side by side.
void VLGitHistoryManager::loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                   ChangesetHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitLoadCommitChangesetOperation>(backgroundContext(), repository(),
                                                                     revision, filePaths, diffOptions),
                 &VLGitLoadCommitChangesetOperation::loadedChangeset, std::move(completionHandler));
}

// Of the diff options only omitsPrefixes has an effect on the patch, and null options count as
// false. The returned operation lets the caller cancel while the file is being written. On success
// the handler receives a list with one URL.
VLGitRepositoryOperationPtr VLGitHistoryManager::savePatchForRevision(
    const QString& revision, const QUrl& destinationURL, unsigned startingNumber,
    const std::shared_ptr<const VLGitDiffOptions>& options, SavePatchHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    return enqueueQuery(std::make_shared<VLGitFormatPatchOperation>(backgroundContext(), repository(),
                                                                    revision, destinationURL, startingNumber,
                                                                    options && options->omitsPrefixes),
                        &VLGitFormatPatchOperation::createdPatchFileURLs, std::move(completionHandler));
}

// Blobs are not cached, in contrast to tree listings, so each call reads the content again.
std::optional<VLGitBlob> VLGitHistoryManager::loadBlobForRevision(const QString& revision, const QString& filePath,
                                                                  ErrorPtr* error)
{
    return runQuery(
        std::make_shared<VLGitLoadBlobOperation>(backgroundContext(), repository(), revision, filePath),
        &VLGitLoadBlobOperation::loadedBlob, error);
}

void VLGitHistoryManager::loadBlobForRevision(const QString& revision, const QString& filePath,
                                              BlobHandler completionHandler)
{
    enqueueQuery(
        std::make_shared<VLGitLoadBlobOperation>(backgroundContext(), repository(), revision, filePath),
        &VLGitLoadBlobOperation::loadedBlob, std::move(completionHandler));
}

// Meant for a set of individually named commits: there are no paths or log options to pass, and
// equal requests are not joined as they are in loadCommitsForRevisions.
std::optional<QList<VLGitCommit>> VLGitHistoryManager::loadSingleCommitsForRevisions(const QStringList& revisions,
                                                                                     ErrorPtr* error)
{
    return runQuery(
        std::make_shared<VLGitLoadSingleCommitsOperation>(backgroundContext(), repository(), revisions),
        &VLGitLoadSingleCommitsOperation::loadedCommits, error);
}

void VLGitHistoryManager::loadSingleCommitsForRevisions(const QStringList& revisions,
                                                        CommitsHandler completionHandler)
{
    enqueueQuery(
        std::make_shared<VLGitLoadSingleCommitsOperation>(backgroundContext(), repository(), revisions),
        &VLGitLoadSingleCommitsOperation::loadedCommits, std::move(completionHandler));
}

// Returns a list because a short prefix can fit several commits: "a1b" matches both a hash
// starting with "a1b2" and one starting with "a1bf". The prefix is not checked here, as the
// full-hash test of the tree methods would not suit it.
std::optional<QList<VLGitCommit>> VLGitHistoryManager::loadCommitsWithHashPrefix(const QString& hashPrefix,
                                                                                 ErrorPtr* error)
{
    return runQuery(std::make_shared<VLGitLoadCommitsWithHashPrefixOperation>(backgroundContext(),
                                                                              repository(), hashPrefix),
                    &VLGitLoadCommitsWithHashPrefixOperation::loadedCommits, error);
}

void VLGitHistoryManager::loadCommitsWithHashPrefix(const QString& hashPrefix,
                                                    CommitsHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitLoadCommitsWithHashPrefixOperation>(backgroundContext(), repository(),
                                                                           hashPrefix),
                 &VLGitLoadCommitsWithHashPrefixOperation::loadedCommits, std::move(completionHandler));
}

void VLGitHistoryManager::changesetByComparingRevision(const QString& revision, const QString& toRevision,
                                                       const QStringList& filePaths,
                                                       const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                       ChangesetHandler completionHandler)
{
    // The getter is named through VLGitLoadDiffsChangesetOperation, which works as long as the
    // operation made here derives from that class.
    enqueueQuery(std::make_shared<VLGitChangesetByComparingRevisionsOperation>(
                     backgroundContext(), repository(), revision, toRevision, filePaths, diffOptions),
                 &VLGitLoadDiffsChangesetOperation::loadedChangeset, std::move(completionHandler));
}

void VLGitHistoryManager::loadChangesetForRevisionRange(const VLGitRevisionRange& revisionRange,
                                                        const QStringList& filePaths,
                                                        const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                        ChangesetHandler completionHandler)
{
    // Takes its getter from the same base class as changesetByComparingRevision, so a change to
    // loadedChangeset there affects both.
    enqueueQuery(std::make_shared<VLGitLoadRevisionRangeChangesetOperation>(
                     backgroundContext(), repository(), revisionRange, filePaths, diffOptions),
                 &VLGitLoadDiffsChangesetOperation::loadedChangeset, std::move(completionHandler));
}
