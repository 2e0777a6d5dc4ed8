#pragma once

#include "VLGitRepositoryOperation.h"

#include <QStringList>
#include <memory>
#include <mutex>

class VLGitChangeset;
class VLGitDiffOptions;

// The changed files between two revisions (the tree of `revision` against that of `toRevision`),
// restricted to the paths (all files without), with their lines added and deleted. A read of the
// history group.
class VLGitChangesetByComparingRevisionsOperation : public VLGitRepositoryOperation {
public:
    VLGitChangesetByComparingRevisionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                QString revision, QString toRevision, QStringList filePaths,
                                                std::shared_ptr<const VLGitDiffOptions> diffOptions);

    std::shared_ptr<VLGitChangeset> loadedChangeset() const;
    QString title() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const QString m_toRevision;
    const QStringList m_filePaths;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    mutable std::mutex m_mutex;
    std::shared_ptr<VLGitChangeset> m_loadedChangeset;
};
