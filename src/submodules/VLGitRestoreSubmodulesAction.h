#pragma once

#include "VLGitSubmoduleAction.h"
#include "VLGitSubmoduleInfo.h"
#include "VLKeptBackup.h"
#include "ZODivSubmoduleCommands.h"

#include <QList>

// Brings deleted submodules back: their backed-up Git directories and folders first, then each is
// added again at its path from its origin or its .gitmodules URL (a restored folder is taken as it
// is); a submodule without any URL is skipped. .gitmodules then gets back the bytes it had before
// the deletion, when they are known: git puts a section added again last. A backup that cannot be restored is
// set aside for the user and ends the action with an error naming its folder: adding the submodule afresh
// would bury the files it holds.
class VLGitRestoreSubmodulesAction : public VLGitSubmoduleAction {
public:
    VLGitRestoreSubmodulesAction(const std::shared_ptr<VLGitRepository>& repository,
                                 QList<VLGitSubmoduleInfo> submoduleInfos, VLKeptBackupPtr gitDirectoryBackup,
                                 VLKeptBackupPtr workingDirectoryBackup,
                                 std::optional<ZODivSharedFileContents> sharedFileBefore);

protected:
    void main() override;

private:
    void restoreBackup(const VLKeptBackupPtr& backup);
    void addRemainingSubmodules();
    void restoreSharedFile();

    const QList<VLGitSubmoduleInfo> m_submoduleInfos;
    const VLKeptBackupPtr m_gitDirectoryBackup;
    const VLKeptBackupPtr m_workingDirectoryBackup;
    const std::optional<ZODivSharedFileContents> m_sharedFileBefore;
    QList<VLGitSubmoduleInfo> m_submodulesToAdd;
    ErrorPtr m_restoreError;
};
