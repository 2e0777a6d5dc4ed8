#pragma once

#include "ZODivRepository.h"
#include "ZODivWorkingTreeEntry.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class GitArguments;
struct ZODivConflictVersions;
struct ZODivIndexEntry;
class GitCancellationToken;

// What a status lists besides the changed paths.
struct ZODivWorkingTreeStatusOptions {
    // 0: an untracked folder is one entry; 3: every untracked file is listed.
    unsigned untrackedFilesMode = 0;
    bool includeUnchangedFiles = false;
    bool includeIgnoredFiles = false;
    bool includeAssumeUnchangedFiles = false;
};

// The Git layer numbers the reset modes apart from the system (see VLGitHelpers).
enum class ZODivResetMode : unsigned {
    None = 0,
    Soft = 1,
    Hard = 2,
    HardToRevision = 3,
    Mixed = 4,
    // `--keep`: HEAD and the index move, local changes stay; refused when one would be overwritten.
    Keep = 5,
    // `--merge`: as `--keep`, and unmerged entries are reset too (a stop on conflicts).
    Merge = 6,
};

// Bits of a commit: replace HEAD's commit, add a sign-off line.
enum ZODivCommitOption : unsigned { ZODivCommitOptionAmend = 1, ZODivCommitOptionSignOff = 2 };

// Commands on a repository's working tree and index. Paths are the bytes git uses, relative to
// the top of the working tree, and are always taken literally; a bare repository fails with
// NoWorkingCopy. A command given no paths runs no git and succeeds.
class ZODivWorkingTreeManager {
public:
    static ZODivWorkingTreeManager workingTreeManagerWithRepository(const ZODivRepository& repository);

    // The status of the whole tree in git's order, then (when asked) the unchanged and
    // assume-unchanged index entries. Reads without taking index.lock.
    std::optional<QList<ZODivWorkingTreeEntry>>
    workingTreeEntries(const ZODivWorkingTreeStatusOptions& options,
                       const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error) const;

    // Staging: additions, changes and deletions under the paths go into the index.
    bool stageFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    bool stageAllFiles(ErrorPtr* error) const;
    // The index entries go back to HEAD's (or away in a repository without commits).
    bool unstageFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    bool unstageAllFiles(ErrorPtr* error) const;
    // Out of the index and off the disk, tracked or not.
    bool removeFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // Submodules out of the index and off the disk, their Git directories kept inside ours; git
    // refuses a submodule with local changes, and then nothing is removed.
    bool removeSubmodules(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // Out of the index; the files stay.
    bool untrackFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // Index and files as they are at the revision.
    bool revertFiles(const QList<QByteArray>& filePaths, const QString& revision, ErrorPtr* error) const;
    // Option bit 0: replace an existing destination. A file the index does not hold is renamed on
    // disk alone.
    bool moveFileAtPath(const QByteArray& filePath, const QByteArray& destinationPath, unsigned options,
                        ErrorPtr* error) const;
    bool resetToRevision(const QString& revision, ZODivResetMode mode, ErrorPtr* error) const;
    // The untracked and ignored files that the commit holds in the index's place, which a hard reset
    // to it overwrites without a word.
    std::optional<QList<QByteArray>> untrackedFilePathsOverwrittenByCommit(const QString& commitHash,
                                                                           ErrorPtr* error) const;
    // The files and links on disk where one of the paths has a folder (a tracked folder replaced by
    // a file), each named once: a checkout or reset of the paths removes them without a word.
    QList<QByteArray> filePathsInPlaceOfFoldersOfPaths(const QList<QByteArray>& paths) const;
    // HEAD, index and files to the revision: the branch a local branch name names (even beside a
    // tag of that name), anything else detached at its commit. Git refuses to lose local changes.
    bool checkoutRevision(const QString& revision, ErrorPtr* error) const;
    // The ignored folders git would not descend into, for watchers to leave alone.
    std::optional<QList<QByteArray>> ignoredFolderPaths(ErrorPtr* error) const;
    // Those of the folders that are ignored.
    std::optional<QList<QByteArray>> ignoredFolderPathsAmongFolderPaths(const QList<QByteArray>& folderPaths,
                                                                        ErrorPtr* error) const;
    // The absolute path of the Git directory that holds the refs: a linked worktree's main one.
    std::optional<QByteArray> commonGitDirectoryPath(ErrorPtr* error) const;
    // The index file's bytes and (includesFiles) the paths' files, folders standing for every file
    // below them, written as blobs without filters; symbolic links kept as links, missing paths as
    // absent.
    std::optional<ZODivWorkingTreeSnapshot> snapshotForFilePaths(const QList<QByteArray>& filePaths,
                                                                 bool includesFiles, ErrorPtr* error) const;
    // The files of the Git directory that tell of a merge, cherry-pick or revert in progress (none
    // when nothing is), which a reset removes.
    std::optional<QList<ZODivOperationStateFile>> operationStateFiles(ErrorPtr* error) const;
    // Writes them back where they were, each through a temporary file and a rename.
    bool restoreOperationStateFiles(const QList<ZODivOperationStateFile>& files, ErrorPtr* error) const;
    // The index through index.lock (IndexLocked while someone else holds it), then each file
    // through a temporary file and a rename; absent paths are removed, folders made since kept.
    bool restoreSnapshot(const ZODivWorkingTreeSnapshot& snapshot, ErrorPtr* error) const;
    // The files as the index holds them; a path the index has no entry for goes off the disk (a
    // conflict resolved by deleting the file), a folder there is kept. A path still in conflict,
    // and a submodule, are left as they are.
    bool writeFilesAsIndexHasThem(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // Removes the index.lock that a git ended abruptly (killed, a crash) left behind, which makes
    // every later command fail. Refused (IndexLocked) while a git this process started still runs
    // in the repository, whose lock it may be; no lock there is no failure.
    bool removeStaleIndexLock(ErrorPtr* error) const;
    // Whether index.lock stands beside the index: some git holds it, or one ended abruptly left it.
    bool isIndexLocked() const;
    // A patch to the working tree (options 0), the index (1) or both (2); 4 in reverse, 8 without
    // context lines, 16 ignoring whitespace (a patch to the index then takes its context lines
    // from the index). Nothing changes when any part does not apply.
    bool applyPatch(const QByteArray& patch, unsigned options, ErrorPtr* error) const;
    // Patches for git apply (binary changes whole), read without taking index.lock: the unstaged
    // or the staged changes of the paths; no paths: of the whole tree; an empty list: no patch.
    std::optional<QByteArray>
    patchByComparingWorkingTreeWithIndexForFilePaths(const std::optional<QList<QByteArray>>& filePaths,
                                                     const QVariantMap& options, bool omitsPrefixes,
                                                     ErrorPtr* error) const;
    std::optional<QByteArray>
    patchByComparingIndexWithBaseForFilePaths(const std::optional<QList<QByteArray>>& filePaths,
                                              const QVariantMap& options, bool omitsPrefixes,
                                              ErrorPtr* error) const;
    // Writes the commit's patch as a mail into the folder (format-patch, numbered from the start
    // number); answers the absolute path of the file written.
    std::optional<QString>
    formatPatchForRevision(const QString& revision, const QString& destinationFolderPath,
                           unsigned startingNumber, bool omitsPrefixes,
                           const std::shared_ptr<GitCancellationToken>& cancellationToken,
                           ErrorPtr* error) const;
    // The files as the index holds them.
    bool checkoutIndexFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // The paths' index entries and files as the revision's commit has them; nothing changes when a
    // path is not in it.
    bool checkoutFilePathsAtRevision(const QList<QByteArray>& filePaths, const QString& revision,
                                     ErrorPtr* error) const;
    // Refreshes the index's stat information so that later reads need not look at every file.
    bool refreshIndex(ErrorPtr* error) const;

    // Conflicts; stages as git numbers them: 1 the common ancestor, 2 ours, 3 theirs. The files
    // take the stage's content and the index stays unmerged; a path without that stage fails.
    // The index stages of the unmerged files among the paths, from one `ls-files -u`, with their
    // stored bytes from one `cat-file --batch` when asked; a path not in conflict is left out.
    // Every unmerged path, once each, from one `ls-files -u`.
    std::optional<QList<QByteArray>> unmergedFilePaths(ErrorPtr* error) const;
    std::optional<QHash<QByteArray, ZODivConflictVersions>>
    conflictVersionsOfFiles(const QList<QByteArray>& filePaths, bool readsContents, ErrorPtr* error) const;
    // The object hashes of the working files' raw bytes (no clean filters), in the paths' order,
    // from one `hash-object`; every path must name a file. Written to the object store when asked.
    std::optional<QStringList> rawHashesOfFiles(const QList<QByteArray>& filePaths, bool writesObjects,
                                                ErrorPtr* error) const;
    // The object hashes the working files would be staged with now: their clean conversion applied
    // (line ends, a working-tree-encoding, a clean filter), as `git add` would store them.
    std::optional<QStringList> stagedHashesOfFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    bool checkoutStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage, ErrorPtr* error) const;
    // Resolves the conflicted submodules among the paths with the commit of a stage, in the index
    // alone, and answers their paths: their folders hold whatever is checked out there (or nothing),
    // which `git add` would take instead.
    std::optional<QList<QByteArray>> resolveSubmodulesWithStage(const QList<QByteArray>& filePaths,
                                                                unsigned stage, ErrorPtr* error) const;
    // Resolves the paths with the stage's own object, in the index alone. `git add` of the file the
    // stage was checked out into stores it again as converted now, and in a merge of CRLF blobs
    // with renormalised ones git reads "ours" to decide whether to convert at all: the side's LF
    // blob came back with CRLF endings.
    bool resolveFilesWithStage(const QList<QByteArray>& filePaths, unsigned stage, ErrorPtr* error) const;
    // The files get what their conflict left in them again, from the index's stages: the merge with
    // markers where both sides have the file, else the one side's content. A conflicted submodule
    // and a file both sides deleted stay as they are.
    bool checkoutConflictOfFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // Turns resolved paths back into conflicts from the stages git kept when they were resolved
    // (the index's resolve-undo records), and gives each file what the conflict left in it: the
    // merge with markers when both sides have the file, else the one side's content; a file both
    // sides deleted is left as it is. Paths still in conflict stay as they are; a path with no
    // kept stages fails before anything is written.
    bool recreateConflictsOfFiles(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // The paths whose conflict stages git kept when they were resolved, each with the object hashes
    // of its stages 1 to 3 (empty for a stage the conflict lacked).
    std::optional<QHash<QByteArray, std::array<QString, 3>>>
    resolvedConflictStageHashes(ErrorPtr* error) const;
    // Writes each path's content at the stage to the same path below the folder; answers the
    // files written, in the paths' order.
    std::optional<QList<QByteArray>> saveStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage,
                                                      const QString& destinationFolderPath,
                                                      ErrorPtr* error) const;

    // Every path must be in the index, or nothing changes and the command fails.
    bool setAssumeUnchangedFlagForFilePaths(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    bool unsetAssumeUnchangedFlagForFilePaths(const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // The index entries flagged assume-unchanged, in index order.
    std::optional<QList<QByteArray>> assumeUnchangedFilePaths(ErrorPtr* error) const;

    // Commits the index with the message (given on standard input, taken as it is but for
    // trailing blanks) through the repository's hooks, signed when its configuration says so;
    // answers the new commit's hash. Bits other than the commit options are ignored. Cancelled,
    // git and its hooks are ended and nothing is committed.
    std::optional<QString>
    commitWithMessage(const QString& message, unsigned options, ErrorPtr* error,
                      const std::shared_ptr<GitCancellationToken>& cancellationToken = {}) const;
    // Points HEAD (or the branch it names) back at the target commit, index and files kept, only
    // while HEAD is still at the commit: HeadMoved otherwise, and nothing changes.
    bool moveHeadFromCommit(const QString& commitHash, const QString& targetCommitHash,
                            ErrorPtr* error) const;

private:
    explicit ZODivWorkingTreeManager(ZODivRepository repository);
    std::optional<QByteArray> indexFilePath(ErrorPtr* error) const;
    // `ls-files -z -v` with the option, as index entries.
    std::optional<QList<ZODivIndexEntry>> stageList(const QString& option, ErrorPtr* error) const;
    std::optional<QByteArray> patchForFilePaths(bool comparesIndexWithBase,
                                                const std::optional<QList<QByteArray>>& filePaths,
                                                const QVariantMap& options, bool omitsPrefixes,
                                                ErrorPtr* error) const;
    bool updateAssumeUnchangedFlag(const QString& option, const QList<QByteArray>& filePaths,
                                   ErrorPtr* error) const;
    // The command with the paths on standard input (`--pathspec-from-file=- --pathspec-file-nul`).
    bool runWithPathspecs(GitArguments arguments, const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    // A checkout of the paths (from the index, or from the revision the arguments name) that touches
    // no submodule's files and hands its post-checkout hook no pathspec settings.
    bool checkOutPaths(GitArguments arguments, const QList<QByteArray>& filePaths, ErrorPtr* error) const;
    bool run(const GitArguments& arguments, ErrorPtr* error) const;
    std::optional<QByteArray> outputOfRun(const GitArguments& arguments, ErrorPtr* error) const;
    bool renameUntrackedFile(const QByteArray& filePath, const QByteArray& destinationPath,
                             bool replacesDestination, ErrorPtr* error) const;
    std::optional<QList<QByteArray>> resolveWithStage(const QList<QByteArray>& filePaths, unsigned stage,
                                                      bool submodulesOnly, ErrorPtr* error) const;
    std::optional<QStringList> hashesOfFiles(const QList<QByteArray>& filePaths, bool writesObjects,
                                             bool appliesCleanFilters, ErrorPtr* error) const;
    // The patch of one file with the context lines the index holds (ZODivDiff::patchWithContextOfFile).
    QByteArray patchWithContextOfIndex(const QByteArray& patch, bool appliesInReverse) const;

    ZODivRepository m_repository;
};
