#pragma once

#include "VLGitMergeProcessOperation.h"

// Merges a revision into HEAD. Option bits: 1 no commit, 2 squash (the others then unused), 4 no
// fast-forward, 8 verify the merged commits' signatures.
class VLGitMergeOperation : public VLGitMergeProcessOperation {
public:
    VLGitMergeOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                        const std::shared_ptr<VLGitRepository>& repository, QString revision,
                        unsigned options);

    QString title() const override;

protected:
    void execute() override;

private:
    const QString m_revision;
    const unsigned m_options;
};
