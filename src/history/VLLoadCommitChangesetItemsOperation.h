#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLHistoryCommitDetailItem.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

class VLGitChangeset;
class VLGitDiffOptions;
class VLGitLoadCommitChangesetOperation;

// The changeset rows of a commit's detail for the changesets of its revisions: a header with the
// files and lines summed over them, then one row per changed file (a
// `std::shared_ptr<const VLGitChangesetEntry>`), in the order of the revisions and of each
// changeset, each without child rows until its diff is asked for. A revision whose
// changeset fails is left out and its error kept. A small changeset (within the preload limits,
// summed over the revisions) gets its diff rows at once from the same diff query, so no file costs a
// second git run. Cancelling kills the running git. A read of every group but the working tree.
class VLLoadCommitChangesetItemsOperation : public VLGitRepositoryOperation {
public:
    VLLoadCommitChangesetItemsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                        const std::shared_ptr<VLGitRepository>& repository,
                                        QStringList revisions,
                                        std::shared_ptr<const VLGitDiffOptions> diffOptions);
    static std::shared_ptr<VLLoadCommitChangesetItemsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QStringList& revisions,
                                      const std::shared_ptr<const VLGitDiffOptions>& diffOptions);

    QHash<QString, std::shared_ptr<VLGitChangeset>> loadedChangesetsByRevision() const;
    QList<std::shared_ptr<VLHistoryCommitDetailItem>> loadedChangesetItems() const;
    // The errors of the revisions whose changeset did not load.
    QHash<QString, ErrorPtr> changesetErrorsByRevision() const;
    // At most this many files and changed lines, summed over the revisions, come with their diffs.
    void setPreloadLimits(quint64 numberOfFiles, quint64 numberOfLines);
    // Whether the file rows came with their diffs.
    bool hasPreloadedDiffs() const;
    void cancel() override;

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    const std::shared_ptr<VLGitRepository> m_repository;
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<VLGitChangeset>> m_loadedChangesetsByRevision;
    QList<std::shared_ptr<VLHistoryCommitDetailItem>> m_loadedChangesetItems;
    QHash<QString, ErrorPtr> m_changesetErrorsByRevision;
    std::optional<std::pair<quint64, quint64>> m_preloadLimits;
    bool m_hasPreloadedDiffs = false;
    std::shared_ptr<VLGitLoadCommitChangesetOperation> m_runningLoad;
};
