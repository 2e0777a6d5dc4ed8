#pragma once

#include "VLGitLogOptions.h"
#include "VLGitRepositoryOperation.h"

#include <atomic>
#include <optional>

// How many commits revisions and paths yield under log options; limit and offset count like any
// other option, so a capped count sets the limit. A read of the history group.
class VLGitLoadCommitCountOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadCommitCountOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                                  QStringList filePaths, std::optional<VLGitLogOptions> options);

    quint64 loadedCommitCount() const { return m_loadedCommitCount; }
    QString title() const override;
    QStringList groups() const override;

protected:
    void execute() override;

private:
    const QStringList m_revisions;
    const QStringList m_filePaths;
    const std::optional<VLGitLogOptions> m_options;
    std::atomic<quint64> m_loadedCommitCount = 0;
};
