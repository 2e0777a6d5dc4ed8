#pragma once

#include "VLGitRepositoryOperation.h"

#include <QStringList>
#include <memory>

class VLGitLFSAddedPatterns;

// One Git LFS command on a repository. All are writes: install, uninstall and update change the
// repository's configuration and hooks (repository group); checkout writes the working tree's LFS
// files and tracking changes its attributes files (working-tree group).
class VLGitLFSOperation : public VLGitRepositoryOperation {
public:
    enum class Command {
        Install,
        Uninstall,
        Update,
        Checkout,
        AddTrackedFilePatterns,
        RemoveTrackedFilePatterns
    };

    VLGitLFSOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                      const std::shared_ptr<VLGitRepository>& repository, Command command,
                      QStringList patterns = {});
    // A removal of what an addition added: the patterns are read from it when this runs.
    VLGitLFSOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                      const std::shared_ptr<VLGitRepository>& repository,
                      std::shared_ptr<const VLGitLFSAddedPatterns> patternsToRemove);

    Command command() const { return m_command; }
    const QStringList& patterns() const { return m_patterns; }
    // Filled as an addition ends: the patterns that were not tracked before.
    const std::shared_ptr<VLGitLFSAddedPatterns>& addedPatterns() const { return m_addedPatterns; }
    void setAddedPatterns(std::shared_ptr<VLGitLFSAddedPatterns> addedPatterns);

    QString title() const override;
    QStringList groups() const override;
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    const Command m_command;
    const QStringList m_patterns;
    const std::shared_ptr<const VLGitLFSAddedPatterns> m_patternsToRemove;
    std::shared_ptr<VLGitLFSAddedPatterns> m_addedPatterns;
};
