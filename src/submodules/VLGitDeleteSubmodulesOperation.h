#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivSubmoduleCommands.h"

// The delete options: the folders stay; the Git directories in ".git/modules" go too; local
// changes do not stop it.
inline constexpr quint64 VLGitDeleteSubmoduleOptionKeepWorkingTree = 1;
inline constexpr quint64 VLGitDeleteSubmoduleOptionRemoveGitDirectory = 2;
inline constexpr quint64 VLGitDeleteSubmoduleOptionForce = 4;

// Where a deletion leaves .gitmodules as it found it, for its undo; filled by the deletion.
using VLGitSharedFileBefore = std::shared_ptr<std::optional<ZODivSharedFileContents>>;

// Removes the submodules at the paths, each as far as it goes: one failure does not stop the
// others, and the last one is the operation's. `VLGitDeleteSubmoduleOption...` bits.
class VLGitDeleteSubmodulesOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteSubmodulesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   QStringList submodulePaths, quint64 options,
                                   VLGitSharedFileBefore sharedFileBefore);

protected:
    void execute() override;

private:
    const QStringList m_submodulePaths;
    const quint64 m_options;
    const VLGitSharedFileBefore m_sharedFileBefore;
};
