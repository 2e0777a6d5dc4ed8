#pragma once

#include "GitArguments.h"
#include "ZODivDiff.h"
#include "ZODivDiffParser.h"
#include "ZODivRepository.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class GitCancellationToken;

// The diff commands of a repository, each read with "--raw -z -p" through the one diff parser.
// Options are maps of the ZODivDiffOption keys. Revisions and paths go where git never takes
// them for options, paths literally. Reading stops, and the child is killed, past 100,000 lines
// or 20 MB of output unless ZODivDiffOptionShowsLargeDiffs is set; the diffs not read whole then
// come back with isTooLarge. Errors are of ZODivErrorDomain.
namespace ZODivDiffCommands {
inline constexpr qint64 maximumNumberOfLines = 100000;
inline constexpr qint64 maximumNumberOfBytes = 20 * 1024 * 1024;

// A commit against its parent (a root commit against the empty tree); a merge by the merge
// option: dense combined by default, its first parent, or combined. Cancelling the token kills git.
std::optional<QList<ZODivDiff>> diffsForCommit(const ZODivRepository& repository, const QString& revision,
                                               const QStringList& filePaths, const QVariantMap& options,
                                               ErrorPtr* error,
                                               const std::shared_ptr<GitCancellationToken>& cancellationToken = {});
// git's own count of a commit's added and deleted lines by path, for diffs too large to be read
// whole; paths as in diffsForCommit, merges by the same option.
std::optional<QHash<QByteArray, ZODivDiffParser::LineCounts>>
lineCountsForCommit(const ZODivRepository& repository, const QString& revision,
                    const QList<QByteArray>& filePaths, const QVariantMap& options, ErrorPtr* error);
std::optional<QList<ZODivDiff>> diffsByComparingRevisions(const ZODivRepository& repository,
                                                          const QString& fromRevision,
                                                          const QString& toRevision,
                                                          const QStringList& filePaths,
                                                          const QVariantMap& options, ErrorPtr* error);
// "from...to": the changes on `to` since its merge base with `from`.
std::optional<QList<ZODivDiff>> diffsForRevisionRange(const ZODivRepository& repository,
                                                      const QString& fromRevision, const QString& toRevision,
                                                      const QStringList& filePaths,
                                                      const QVariantMap& options, ErrorPtr* error);
// The files of the comparisons above as summaries without patches, with git's own counts: one
// run, never cut off, for a list of changed files.
std::optional<QList<ZODivDiff>> summariesByComparingRevisions(const ZODivRepository& repository,
                                                              const QString& fromRevision, const QString& toRevision,
                                                              const QStringList& filePaths,
                                                              const QVariantMap& options, ErrorPtr* error);
std::optional<QList<ZODivDiff>> summariesForRevisionRange(const ZODivRepository& repository,
                                                          const QString& fromRevision, const QString& toRevision,
                                                          const QStringList& filePaths, const QVariantMap& options,
                                                          ErrorPtr* error);
// Unstaged changes; a bare repository fails with NoWorkingCopy.
std::optional<QList<ZODivDiff>> diffsByComparingWorkingTreeToIndex(const ZODivRepository& repository,
                                                                   const QList<QByteArray>& filePaths,
                                                                   const QVariantMap& options,
                                                                   ErrorPtr* error);
// Staged changes; without any commit the index is compared with the empty tree.
std::optional<QList<ZODivDiff>> diffsByComparingIndexToHEAD(const ZODivRepository& repository,
                                                            const QList<QByteArray>& filePaths,
                                                            const QVariantMap& options, ErrorPtr* error);
// An untracked file as a new file.
std::optional<QList<ZODivDiff>> diffsForUntrackedFile(const ZODivRepository& repository,
                                                      const QByteArray& filePath, const QVariantMap& options,
                                                      ErrorPtr* error);
// The start of a `git diff` whose patch `git apply` takes back as it stands, whatever the user's
// settings: binary changes whole, named prefixes, context lines, a submodule as its commits, no
// colour, external diff or text conversion. The caller adds what is compared.
GitArguments argumentsOfPatchForApplying();
} // namespace ZODivDiffCommands
