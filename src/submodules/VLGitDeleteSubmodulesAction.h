#pragma once

#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitSubmoduleAction.h"

#include <QStringList>

// Deletes the submodules at the paths (`VLGitDeleteSubmoduleOption...` bits); the backups that an
// undo restores are the command's, and so is .gitmodules as the deletion found it (sharedFileBefore).
class VLGitDeleteSubmodulesAction : public VLGitSubmoduleAction {
public:
    VLGitDeleteSubmodulesAction(const std::shared_ptr<VLGitRepository>& repository,
                                QStringList submodulePaths, quint64 options,
                                VLGitSharedFileBefore sharedFileBefore);

protected:
    void main() override;

private:
    const QStringList m_submodulePaths;
    const quint64 m_options;
    const VLGitSharedFileBefore m_sharedFileBefore;
};
