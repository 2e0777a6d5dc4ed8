#pragma once

#include "VLGitSubmoduleAction.h"
#include "VLGitSubmoduleInfo.h"
#include "VLKeptBackup.h"

#include <QList>

// Brings deleted submodules back: their backed-up Git directories and folders first, then each is
// added again at its path from its origin or its .gitmodules URL (a restored folder is taken as it
// is); a submodule without any URL is skipped. A backup that cannot be restored is set aside for
// the user and ends the action with an error naming its folder: adding the submodule afresh would
// bury the files it holds.
class VLGitRestoreSubmodulesAction : public VLGitSubmoduleAction {
public:
    VLGitRestoreSubmodulesAction(const std::shared_ptr<VLGitRepository>& repository,
                                 QList<VLGitSubmoduleInfo> submoduleInfos, VLKeptBackupPtr gitDirectoryBackup,
                                 VLKeptBackupPtr workingDirectoryBackup);

protected:
    void main() override;

private:
    void restoreBackup(const VLKeptBackupPtr& backup);
    void addRemainingSubmodules();

    const QList<VLGitSubmoduleInfo> m_submoduleInfos;
    const VLKeptBackupPtr m_gitDirectoryBackup;
    const VLKeptBackupPtr m_workingDirectoryBackup;
    QList<VLGitSubmoduleInfo> m_submodulesToAdd;
    ErrorPtr m_restoreError;
};
