#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitWorkingTreeEntry.h"

#include <QByteArray>
#include <QList>
#include <optional>

class VLGitDiffOptions;

// Loads the unstaged (working tree against index) or staged (index against HEAD) changes of
// entries as one patch that git apply takes. A read of the working-tree group: it waits for the
// changes enqueued before it and never takes index.lock.
class VLGitLoadWorkingTreePatchOperation : public VLGitRepositoryOperation {
public:
    enum class Comparison { WorkingTreeToIndex = 1, IndexToBase = 2 };

    // No entries: the changes of the whole tree; an empty list: an empty patch.
    VLGitLoadWorkingTreePatchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository,
                                       Comparison comparison,
                                       std::optional<QList<VLGitWorkingTreeEntry>> workingTreeEntries,
                                       std::shared_ptr<const VLGitDiffOptions> diffOptions);

    // Once finished without error.
    const QByteArray& loadedPatch() const { return m_loadedPatch; }

    QString title() const override;

protected:
    void execute() override;

private:
    const Comparison m_comparison;
    const std::optional<QList<VLGitWorkingTreeEntry>> m_workingTreeEntries;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    QByteArray m_loadedPatch;
};
