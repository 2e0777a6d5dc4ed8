#pragma once

#include "VLGitRepositoryOperation.h"

#include <QStringList>

// One Git LFS command on a repository. All are writes: install, uninstall and update change the
// repository's configuration and hooks (repository group), tracking changes the attributes files
// of the working tree (working-tree group).
class VLGitLFSOperation : public VLGitRepositoryOperation {
public:
    enum class Command { Install, Uninstall, Update, AddTrackedFilePatterns, RemoveTrackedFilePatterns };

    VLGitLFSOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                      const std::shared_ptr<VLGitRepository>& repository, Command command,
                      QStringList patterns = {});

    Command command() const { return m_command; }
    const QStringList& patterns() const { return m_patterns; }
    // After adding: the patterns that were not tracked before.
    const QStringList& addedPatterns() const { return m_addedPatterns; }

    QString title() const override;
    bool isWriteOperation() const override;
    QStringList groups() const override;
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    const Command m_command;
    const QStringList m_patterns;
    QStringList m_addedPatterns;
};
