#pragma once

#include "VLGitContribution.h"
#include "VLGitRepositoryOperation.h"

#include <QList>
#include <mutex>
#include <optional>

// Loads who contributed to one file (or, without a file path, to the whole history) up to a
// revision: one contribution per author, most commits first. A read of the history group only.
class VLGitLoadContributionsOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadContributionsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                    std::optional<QString> filePath, unsigned limit);
    static std::shared_ptr<VLGitLoadContributionsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      const QString& revision, const std::optional<QString>& filePath,
                                      unsigned limit);

    const QString& revision() const { return m_revision; }
    const std::optional<QString>& filePath() const { return m_filePath; }
    // The most commits read, newest first; 0: all of them.
    unsigned limit() const { return m_limit; }
    QList<VLGitContribution> loadedContributions() const;

protected:
    void execute() override;

private:
    const QString m_revision;
    const std::optional<QString> m_filePath;
    const unsigned m_limit;
    mutable std::mutex m_contributionsMutex;
    QList<VLGitContribution> m_loadedContributions;
};
