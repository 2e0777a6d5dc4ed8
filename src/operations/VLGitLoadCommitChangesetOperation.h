#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivDiff.h"
#include "ZODivDiffParser.h"

#include <QStringList>
#include <memory>
#include <mutex>

class GitCancellationToken;
class VLGitChangeset;
class VLGitDiffOptions;
class ZODivDiff;

// The changed files of a commit against its parent (a merge by the diff options' merge mode),
// restricted to the paths (all files without), with their lines added and deleted. A read of the
// history group. Cancelling kills the running git.
class VLGitLoadCommitChangesetOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitChangesetOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                      QStringList filePaths,
                                      std::shared_ptr<const VLGitDiffOptions> diffOptions);

    std::shared_ptr<VLGitChangeset> loadedChangeset() const;
    // The changeset of the diffs, their files in git's order; shared with the comparisons. The
    // counts given by path replace those of diffs too large to be read whole.
    static std::shared_ptr<VLGitChangeset>
    changesetWithDiffs(const ObjectID& repositoryID, const QList<ZODivDiff>& diffs,
                       const QHash<QByteArray, ZODivDiffParser::LineCounts>& lineCountsOfLargeDiffs = {});
    // The file diffs the changeset was read from, in its entries' order, as summaries
    // (ZODivDiffParser::diffWithChunks reads their chunks).
    QList<ZODivDiff> loadedDiffs() const;
    void cancel() override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const QStringList m_filePaths;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    mutable std::mutex m_mutex;
    std::shared_ptr<VLGitChangeset> m_loadedChangeset;
    QList<ZODivDiff> m_loadedDiffs;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
};
