#pragma once

#include "VLGitMergeProcessOperation.h"

#include <optional>

// Rebases HEAD's branch onto a revision, or, given a target base, the revision's commits after
// the current base onto the target. Option bits: 1 keep empty commits, 2 keep merge commits, 4
// the onto form (implied by a target base).
class VLGitRebaseOperation : public VLGitMergeProcessOperation {
public:
    VLGitRebaseOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                         const std::shared_ptr<VLGitRepository>& repository, QString revision,
                         std::optional<QString> currentBaseRevision,
                         std::optional<QString> targetBaseRevision, unsigned options);

    QString title() const override;
    VLGitRepositoryOperationType type() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const std::optional<QString> m_currentBaseRevision;
    const std::optional<QString> m_targetBaseRevision;
    const unsigned m_options;
};
