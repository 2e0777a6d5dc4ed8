#pragma once

#include "VLGitMergeProcessOperation.h"

#include <QStringList>

// Commits the reverse of each commit onto HEAD, in the order given. Option bit 1: no commit; a
// merge commit needs the mainline parent number.
class VLGitRevertRevisionsOperation : public VLGitMergeProcessOperation {
public:
    VLGitRevertRevisionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                                  unsigned options);

    unsigned mainlineParentNumber() const { return m_mainlineParentNumber; }
    void setMainlineParentNumber(unsigned number) { m_mainlineParentNumber = number; }

    QString title() const override;

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const unsigned m_options;
    unsigned m_mainlineParentNumber = 0;
};
