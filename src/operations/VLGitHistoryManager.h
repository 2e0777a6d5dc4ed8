#pragma once

#include "VLGitBlob.h"
#include "VLGitCommit.h"
#include "VLGitContribution.h"
#include "VLGitLogOptions.h"
#include "VLGitManager.h"
#include "VLGitTreeEntry.h"
#include "ZODivDiff.h"

#include <QList>
#include <QUrl>
#include <functional>
#include <optional>

class VLGitChangeset;
class VLGitDiffOptions;
class VLGitRevisionRange;
class VLGitTreeEntryCache;

// The history commands of one repository, run on its queue.
class VLGitHistoryManager : public VLGitManager {
public:
    using DiffsHandler = std::function<void(const QList<ZODivDiff>& diffs, const ErrorPtr& error)>;
    using ContributionsHandler =
        std::function<void(const QList<VLGitContribution>& contributions, const ErrorPtr& error)>;

    using CommitHandler = std::function<void(const VLGitCommit& commit, const ErrorPtr& error)>;
    using CommitsHandler = std::function<void(const QList<VLGitCommit>& commits, const ErrorPtr& error)>;
    using CommitHashesHandler = std::function<void(const QStringList& commitHashes, const ErrorPtr& error)>;
    using CountHandler = std::function<void(quint64 count, const ErrorPtr& error)>;
    using ExistsHandler = std::function<void(bool exists, const ErrorPtr& error)>;
    using ChangesetHandler =
        std::function<void(const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error)>;
    using TreeEntriesHandler =
        std::function<void(const QList<VLGitTreeEntry>& treeEntries, const ErrorPtr& error)>;

    explicit VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitHistoryManager() override;
    static std::shared_ptr<VLGitHistoryManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Every query below waits for its operation, or, given a handler, runs in the background and
    // calls the handler on the worker thread that ended the operation (a null or empty result
    // with the error on failure).

    // The commit a revision names; UnknownRevision when it names none.
    std::optional<VLGitCommit> loadCommitForRevision(const QString& revision, bool verifyGPGSignature,
                                                     ErrorPtr* error);
    void loadCommitForRevision(const QString& revision, bool verifyGPGSignature,
                               CommitHandler completionHandler);
    // The commit each revision names, one per revision in the order given; any revision that
    // names no commit fails the load.
    std::optional<QList<VLGitCommit>> loadSingleCommitsForRevisions(const QStringList& revisions, ErrorPtr* error);
    void loadSingleCommitsForRevisions(const QStringList& revisions, CommitsHandler completionHandler);
    // The commits whose hashes begin with the typed digits, whatever refs are named like them; none
    // when no commit's does, each of them when the prefix is ambiguous.
    std::optional<QList<VLGitCommit>> loadCommitsWithHashPrefix(const QString& hashPrefix, ErrorPtr* error);
    void loadCommitsWithHashPrefix(const QString& hashPrefix, CommitsHandler completionHandler);
    // The commits of revisions and paths (none: every commit) under the options, in git's order.
    std::optional<QList<VLGitCommit>> loadCommitsForRevisions(const QStringList& revisions,
                                                              const QStringList& filePaths,
                                                              const std::optional<VLGitLogOptions>& options,
                                                              ErrorPtr* error);
    void loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                 const std::optional<VLGitLogOptions>& options,
                                 CommitsHandler completionHandler);
    // The same, with each commit handed to the commit handler on a worker thread as git prints it,
    // in order, before the completion handler gets them all (none when the options verify
    // signatures); they are final only when the completion handler gets no error.
    using CommitStreamHandler = std::function<void(const VLGitCommit& commit)>;
    void loadCommitsForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                 const std::optional<VLGitLogOptions>& options, CommitStreamHandler commitHandler,
                                 CommitsHandler completionHandler);
    std::optional<QStringList> loadCommitHashesForRevisions(const QStringList& revisions,
                                                            const QStringList& filePaths,
                                                            const std::optional<VLGitLogOptions>& options,
                                                            ErrorPtr* error);
    void loadCommitHashesForRevisions(const QStringList& revisions, const QStringList& filePaths,
                                      const std::optional<VLGitLogOptions>& options,
                                      CommitHashesHandler completionHandler);
    // The commits of "start..end": reachable from the end and not from the start.
    std::optional<QStringList> loadCommitHashesForRevisionRange(const VLGitRevisionRange& revisionRange,
                                                                const QStringList& filePaths,
                                                                const std::optional<VLGitLogOptions>& options,
                                                                ErrorPtr* error);
    void loadCommitHashesForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                                          const std::optional<VLGitLogOptions>& options,
                                          CommitHashesHandler completionHandler);
    std::optional<quint64> countCommitsForRevisions(const QStringList& revisions,
                                                    const QStringList& filePaths,
                                                    const std::optional<VLGitLogOptions>& options,
                                                    ErrorPtr* error);
    VLGitRepositoryOperationPtr countCommitsForRevisions(const QStringList& revisions,
                                                         const QStringList& filePaths,
                                                         const std::optional<VLGitLogOptions>& options,
                                                         CountHandler completionHandler);
    using CommitHashHandler = std::function<void(const QString& commitHash, const ErrorPtr& error)>;
    // The full hash of the commit the revision names; UnknownRevision when it names none.
    void resolveCommitHashForRevision(const QString& revision, CommitHashHandler completionHandler);
    // Whether the revision is a full or abbreviated hash of an existing commit.
    std::optional<bool> existsCommitWithRevision(const QString& revision, ErrorPtr* error);
    VLGitRepositoryOperationPtr existsCommitWithRevision(const QString& revision,
                                                         ExistsHandler completionHandler);
    using AncestryHandler = std::function<void(bool isAncestor, const ErrorPtr& error)>;
    // Whether `revision` is an ancestor of `ofRevision` (a commit is its own); a revision that names
    // no commit fails, so a failure is never a "no".
    std::optional<bool> revisionIsAncestor(const QString& revision, const QString& ofRevision, ErrorPtr* error);
    void revisionIsAncestor(const QString& revision, const QString& ofRevision, AncestryHandler completionHandler);
    using ValidationHandler = std::function<void(const ErrorPtr& validationError, const ErrorPtr& error)>;
    // Checks commits before they are rewritten, with the commit they go into or next to (empty for
    // none) (VLGitValidateRewriteCommitsOperation): the handler gets what the check found (null when
    // they pass), or the error of a check that could not run.
    void validateRewriteRevisions(const QStringList& revisions, const QString& targetRevision,
                                  bool keepsRevisions, ValidationHandler completionHandler);
    // The same before a rebase of the revision's commits that `upstream` does not hold
    // (VLGitValidateRebaseOperation).
    void validateRebase(const QString& revision, const QString& upstream, bool keepsMergeCommits,
                        ValidationHandler completionHandler);
    // The entries of a commit's tree (or of the folder at the path), from the manager's cache of
    // the last five listings when it holds them; a cached answer reaches the handler before the
    // call returns.
    std::optional<QList<VLGitTreeEntry>> loadTreeEntriesForCommitHash(const QString& commitHash,
                                                                      const std::optional<QString>& filePath,
                                                                      bool recursive, ErrorPtr* error);
    void loadTreeEntriesForCommitHash(const QString& commitHash, const std::optional<QString>& filePath,
                                      bool recursive, TreeEntriesHandler completionHandler);
    // The files and submodules of a commit's whole tree, without folders or sizes: what finding a
    // file by name needs, listed in half the time on a large tree. Cached as above.
    std::optional<QList<VLGitTreeEntry>> loadFileEntriesForCommitHash(const QString& commitHash,
                                                                      ErrorPtr* error);
    void loadFileEntriesForCommitHash(const QString& commitHash, TreeEntriesHandler completionHandler);
    // The same, with each batch of files handed to the batch handler on the worker thread as git
    // lists them, before the handler gets the whole listing; a cached listing comes whole, without
    // batches. The batches are final only when the handler gets no error.
    using TreeEntriesBatchHandler = std::function<void(const QList<VLGitTreeEntry>& batch)>;
    void loadFileEntriesForCommitHash(const QString& commitHash, TreeEntriesBatchHandler batchHandler,
                                      TreeEntriesHandler completionHandler);

    using BlobHandler = std::function<void(const VLGitBlob& blob, const ErrorPtr& error)>;
    // The stored bytes of the file at the revision (the index for an empty revision); a path that
    // names no file there fails. Not cached.
    std::optional<VLGitBlob> loadBlobForRevision(const QString& revision, const QString& filePath, ErrorPtr* error);
    void loadBlobForRevision(const QString& revision, const QString& filePath, BlobHandler completionHandler);

    // Who authored the commits up to the revision that touch the file (every commit without a
    // file path), at most `limit` commits (0: all); waits for the operation.
    std::optional<QList<VLGitContribution>>
    loadContributionsForRevision(const QString& revision, const std::optional<QString>& filePath,
                                 unsigned limit, ErrorPtr* error);
    // The same in the background; the handler runs on the worker thread that ended the operation.
    void loadContributionsForRevision(const QString& revision, const std::optional<QString>& filePath,
                                      unsigned limit, ContributionsHandler completionHandler);

    // The changed files of a commit against its parent, a merge by the options' merge mode.
    std::shared_ptr<VLGitChangeset>
    loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                             const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error);
    void loadChangesetForRevision(const QString& revision, const QStringList& filePaths,
                                  const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                  ChangesetHandler completionHandler);
    // The changed files from the tree of `revision` to that of `toRevision`.
    std::shared_ptr<VLGitChangeset>
    changesetByComparingRevision(const QString& revision, const QString& toRevision, const QStringList& filePaths,
                                 const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error);
    void changesetByComparingRevision(const QString& revision, const QString& toRevision,
                                      const QStringList& filePaths,
                                      const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                      ChangesetHandler completionHandler);
    // What the range's end changed since its merge base with the start ("start...end").
    std::shared_ptr<VLGitChangeset>
    loadChangesetForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                                  const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error);
    void loadChangesetForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                                       const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                       ChangesetHandler completionHandler);

    // File diffs, with no diffs on failure. A commit against its parent:
    std::optional<QList<ZODivDiff>> loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                                                         const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                                         ErrorPtr* error);
    void loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                              const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                              DiffsHandler completionHandler);
    std::optional<QList<ZODivDiff>>
    diffsByComparingRevision(const QString& revision, const QString& toRevision, const QStringList& filePaths,
                             const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error);
    void diffsByComparingRevision(const QString& revision, const QString& toRevision,
                                  const QStringList& filePaths,
                                  const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                  DiffsHandler completionHandler);
    // The range "from...to".
    std::optional<QList<ZODivDiff>>
    loadDiffsForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                              const std::shared_ptr<const VLGitDiffOptions>& diffOptions, ErrorPtr* error);
    void loadDiffsForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                   DiffsHandler completionHandler);

    using SavePatchHandler =
        std::function<void(const QList<QUrl>& createdPatchFileURLs, const ErrorPtr& error)>;
    // Writes the commit's patch file, as `git format-patch` does, into the folder (none: the
    // repository's own), numbered from the start number; only the options' omitsPrefixes is used.
    // Background only; the operation is answered so that the caller can cancel it.
    VLGitRepositoryOperationPtr savePatchForRevision(const QString& revision, const QUrl& destinationURL,
                                                     unsigned startingNumber,
                                                     const std::shared_ptr<const VLGitDiffOptions>& options,
                                                     SavePatchHandler completionHandler);

private:
    std::optional<QList<VLGitTreeEntry>> loadTreeEntries(const QString& commitHash,
                                                         const std::optional<QString>& filePath,
                                                         bool recursive, bool filesOnly, ErrorPtr* error);
    void loadTreeEntries(const QString& commitHash, const std::optional<QString>& filePath, bool recursive,
                         bool filesOnly, TreeEntriesBatchHandler batchHandler,
                         TreeEntriesHandler completionHandler);

    // Shared with the completions of tree loads, which fill it only while the manager lives.
    const std::shared_ptr<VLGitTreeEntryCache> m_treeEntryCache;
};
