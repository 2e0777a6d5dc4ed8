#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivDiff.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <mutex>
#include <optional>

class VLGitDiffOptions;

// Loads the file diffs of a commit against its parent, of two revisions, or of the range
// "from...to", restricted to the paths (all files without). A read of the history group only.
class VLGitLoadDiffsOperation : public VLGitRepositoryOperation {
public:
    enum class Comparison { Commit, Revisions, RevisionRange };

    VLGitLoadDiffsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, Comparison comparison,
                            QString revision, QString otherRevision, QStringList filePaths,
                            std::shared_ptr<const VLGitDiffOptions> diffOptions);

    QList<ZODivDiff> loadedDiffs() const;
    const QString& otherRevision() const { return m_otherRevision; }

protected:
    void execute() override;
    // The comparison's files as summaries without patches, with git's counts; none for a commit,
    // whose changeset is read with its patches.
    std::optional<QList<ZODivDiff>> readSummaries(const QVariantMap& options, ErrorPtr* error) const;
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions() const { return m_diffOptions; }

private:
    const Comparison m_comparison;
    const QString m_revision;      // the commit, or the first revision of a comparison
    const QString m_otherRevision; // the second revision of a comparison
    const QStringList m_filePaths;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    mutable std::mutex m_diffsMutex;
    QList<ZODivDiff> m_loadedDiffs;
};
