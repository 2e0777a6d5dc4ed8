/*
 * Reads the files a commit changed with one diff query and turns them into a changeset, one entry
 * per file diff in the order the query returned them. The execute step first asks for summaries,
 * then, only if some diffs were too large to read, for their line counts, and hands both to the
 * static builder, which uses no state of the operation. Changeset and diffs are stored together
 * under one mutex, and the accessors return null or an empty list until a run has succeeded.
 */
#include "VLGitLoadCommitChangesetOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "VLGitChangeset.h"
#include "VLGitDiffOptionsHelpers.h"
#include "VLGitHelpers.h"
#include "ZODivDiffCommands.h"
#include "ZODivDiffOptions.h"

namespace {
// Git's one-letter status picks the value; a letter without a case of its own, such as 'M', ends
// up as Modified.
VLGitFileStatus fileStatusFromDiff(const ZODivDiff& diff)
{
    switch (diff.status()) {
    case 'A':
        return VLGitFileStatus::Added;
    case 'C':
        return VLGitFileStatus::Copied;
    case 'D':
        return VLGitFileStatus::Deleted;
    case 'R':
        return VLGitFileStatus::Renamed;
    case 'T':
        return VLGitFileStatus::TypeChanged;
    case 'U':
        return VLGitFileStatus::Unmerged;
    default:
        return VLGitFileStatus::Modified;
    }
}
} // namespace

VLGitLoadCommitChangesetOperation::VLGitLoadCommitChangesetOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, QStringList filePaths,
    std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Commit Changeset"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePaths(std::move(filePaths))
    , m_diffOptions(std::move(diffOptions))
    , m_cancellationToken(GitCancellationToken::make())
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
}

std::shared_ptr<VLGitChangeset> VLGitLoadCommitChangesetOperation::loadedChangeset() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedChangeset;
}

QList<ZODivDiff> VLGitLoadCommitChangesetOperation::loadedDiffs() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedDiffs;
}

void VLGitLoadCommitChangesetOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    // The token exists from construction on and its pointer never changes, so this needs no lock
    // even while execute waits inside the diff query that was given the same token.
    m_cancellationToken->cancel();
}

void VLGitLoadCommitChangesetOperation::execute()
{
    ErrorPtr error;
    // The one diff query of a commit; its raw records give the files, its patches the line counts.
    // Summaries: the chunks of thousands of files would be made only to be dropped.
    QVariantMap options = VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions);
    options.insert(QString::fromLatin1(ZODivDiffOptionReadsSummaries), true);
    const auto diffs = ZODivDiffCommands::diffsForCommit(gitRepository(), m_revision, m_filePaths, options,
                                                         &error, m_cancellationToken);
    if (!diffs)
        return finishWithError(error);
    // A diff too large to read has no lines to count: git counts them, in one run for all of them.
    QList<QByteArray> largePaths;
    // Raw path bytes are the key here because the builder looks the counts up by the same bytes.
    for (const ZODivDiff& diff : *diffs)
        if (diff.isTooLarge())
            largePaths.append(diff.filePathBytes());
    QHash<QByteArray, ZODivDiffParser::LineCounts> largeCounts;
    // Skipped when no diff is too large, which saves a git run. A failed count is not an error of
    // the load: the null error pointer drops the reason, the map stays empty and those entries
    // keep the counts their diffs carry.
    if (!largePaths.isEmpty())
        largeCounts =
            ZODivDiffCommands::lineCountsForCommit(gitRepository(), m_revision, largePaths, options, nullptr)
                .value_or(QHash<QByteArray, ZODivDiffParser::LineCounts>());
    const std::shared_ptr<VLGitChangeset> changeset = changesetWithDiffs(repositoryID(), *diffs, largeCounts);
    const std::lock_guard lock(m_mutex);
    m_loadedChangeset = changeset;
    m_loadedDiffs = *diffs;
}

std::shared_ptr<VLGitChangeset> VLGitLoadCommitChangesetOperation::changesetWithDiffs(
    const ObjectID& repositoryID, const QList<ZODivDiff>& diffs,
    const QHash<QByteArray, ZODivDiffParser::LineCounts>& lineCountsOfLargeDiffs)
{
    const std::shared_ptr<VLGitChangeset> changeset = VLGitChangeset::changesetWithRepositoryID(repositoryID);
    QList<VLGitChangesetEntry> entries;
    entries.reserve(diffs.size());
    for (const ZODivDiff& diff : diffs) {
        VLGitChangesetEntry entry(changeset);
        entry.filePath = diff.filePath();
        if (diff.isFileStatusRenamed() || diff.isFileStatusCopied())
            entry.oldFilePath = diff.oldFilePath();
        entry.fileStatus = fileStatusFromDiff(diff);
        entry.fileStatusSimilarityIndex = unsigned(diff.fileStatusSimilarityIndex());
        entry.fileMode = VLGitHelpers::fileModeFromGitFileMode(diff.fileMode());
        entry.originalFileModes = {diff.originalFileMode()};
        entry.linesAdded = unsigned(diff.linesAdded());
        entry.linesDeleted = unsigned(diff.linesDeleted());
        entry.isBinary = diff.isBinary();
        // Both conditions must hold. For a too large diff whose path maps to 1200 added and 30
        // deleted, the entry ends with 1200 and 30; a diff that was read whole keeps its own
        // counts even if its path is in the map.
        if (const auto counted = lineCountsOfLargeDiffs.constFind(diff.filePathBytes());
            diff.isTooLarge() && counted != lineCountsOfLargeDiffs.cend()) {
            entry.linesAdded = unsigned(counted->added);
            entry.linesDeleted = unsigned(counted->deleted);
        }
        entries.append(entry);
    }
    changeset->setEntries(entries);
    return changeset;
}
