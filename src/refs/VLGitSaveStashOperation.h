#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitStashInfo.h"

#include <QByteArray>
#include <QList>

enum VLGitSaveStashOptions : unsigned {
    VLGitSaveStashOptionIncludeUntrackedFiles = 1,
    // Staged changes are stashed and also stay staged.
    VLGitSaveStashOptionKeepIndex = 2,
};

// Saves the local changes (of the paths only, when given) as the newest stash and keeps its
// snapshot. Nothing to save fails with VLGitSaveStashNoChangesError.
class VLGitSaveStashOperation : public VLGitRepositoryOperation {
public:
    VLGitSaveStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                            const std::shared_ptr<VLGitRepository>& repository, QString message,
                            unsigned options, QList<QByteArray> paths);

    // After a successful run.
    const VLGitStashInfo& createdStashInfo() const { return m_createdStashInfo; }

protected:
    void execute() override;

private:
    const QString m_message;
    const unsigned m_options;
    const QList<QByteArray> m_paths;
    VLGitStashInfo m_createdStashInfo;
};
