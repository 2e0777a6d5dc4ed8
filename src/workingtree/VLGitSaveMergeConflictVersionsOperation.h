#pragma once

#include "VLGitMergeConflictsOperation.h"

#include <QUrl>

// Writes one version of unmerged files (1 mine, 2 theirs) below a folder, each at its own path
// there; files the side deleted have no version and are left out. A read of the repository.
class VLGitSaveMergeConflictVersionsOperation : public VLGitMergeConflictsOperation {
public:
    VLGitSaveMergeConflictVersionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            QList<VLGitWorkingTreeEntry> workingTreeEntries, qint64 version,
                                            bool swapsSides, QUrl destinationURL);

    qint64 version() const { return mode(); }
    const QUrl& destinationURL() const { return m_destinationURL; }
    // After success.
    const QList<QUrl>& createdFileURLs() const { return m_createdFileURLs; }

    QString title() const override;
    bool isWriteOperation() const override;

protected:
    void execute() override;

private:
    const QUrl m_destinationURL;
    QList<QUrl> m_createdFileURLs;
};
