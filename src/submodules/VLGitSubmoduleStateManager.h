#pragma once

#include "VLGitAutoUpdateSubmodulesControlling.h"

#include <QHash>
#include <QList>
#include <memory>

class VLGitRepository;
class VLGitSubmodule;

// The submodules of a repository before and after a working-copy command, by path, and what the
// difference asks for: the submodules to update (now uninitialised or off their recorded commit)
// and those the command removed, whose folders may go. Main thread (it reads main-context records).
class VLGitSubmoduleStateManager {
public:
    enum class Decision { None = 0, Update = 1, Delete = 2 };
    static Decision compareOriginalState(const VLGitSubmoduleState* originalState,
                                         const VLGitSubmoduleState* currentState);

    explicit VLGitSubmoduleStateManager(std::shared_ptr<VLGitRepository> repository);

    // A snapshot of the records; the two newest are kept.
    void storeCurrentSubmoduleState();
    // Between the two snapshots held; nothing without two.
    void compare();
    void reset();
    const QList<std::shared_ptr<VLGitSubmodule>>& updateableSubmodules() const
    {
        return m_updateableSubmodules;
    }
    const QList<VLGitSubmoduleState>& deleteableSubmodules() const { return m_deleteableSubmodules; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<QHash<QString, VLGitSubmoduleState>> m_submoduleStates;
    QList<std::shared_ptr<VLGitSubmodule>> m_updateableSubmodules;
    QList<VLGitSubmoduleState> m_deleteableSubmodules;
};
