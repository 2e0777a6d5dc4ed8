#pragma once

#include "VLGitAutoUpdateSubmodulesControlling.h"
#include "VLGitSubmoduleStateManager.h"
#include "ZODivBranchCommands.h"

#include <memory>

class VLGitSubmoduleManager;
struct VLGitSubmoduleInfo;

// The submodule step of one working-copy action: the submodules' state before its git command,
// the reload and comparison after it, and then the update (recursive, initialising) of those the
// command moved and the removal of the folders of those it removed. A submodule whose HEAD holds
// commits no branch or tag of it holds is not checked out elsewhere: the error says where they are.
// A removed submodule's folder
// goes to the Trash only while it is clean, at its recorded commit, strictly inside the working
// tree (no link on the way) and without a Git directory of its own, whose history would go with
// it; what could not go is reported. Main thread.
class VLGitAutoUpdateSubmodulesController
    : public VLGitAutoUpdateSubmodulesControlling,
      public std::enable_shared_from_this<VLGitAutoUpdateSubmodulesController> {
public:
    // Makes the working-copy actions use it. Run at start, on the main thread.
    static void install();

    explicit VLGitAutoUpdateSubmodulesController(std::shared_ptr<VLGitRepository> repository);
    ~VLGitAutoUpdateSubmodulesController() override;

    void beginAutoUpdateSubmodules() override;
    void endAutoUpdateSubmodules(std::function<void(const ErrorPtr& error)> completionHandler) override;
    bool needsAutoUpdateSubmodules() const override { return m_needsAutoUpdateSubmodules; }
    QList<VLGitSubmoduleState> deleteableSubmodules() const override { return m_deleteableSubmodules; }
    QStringList updateableSubmodulePaths() const override;
    void autoUpdateSubmodules(VLGitAutoUpdateSubmodulesControllerDelegate& delegate) override;

    const QList<std::shared_ptr<VLGitSubmodule>>& updateableSubmodules() const
    {
        return m_updateableSubmodules;
    }
    // What the update step left undone, every submodule's failure in one; none when all went well.
    const ErrorPtr& error() const { return m_error; }

private:
    void moveDeleteableSubmodulesToTrash();
    void updateSubmodule(const VLGitSubmoduleInfo& info);
    static ErrorPtr commitsLeftBehindError(const VLGitSubmoduleInfo& info,
                                           const ZODivCommitsLeftBehind& leftBehind);
    void submoduleDidUpdate(const QString& path, const ErrorPtr& error);
    void finishUpdatingSubmodules();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitSubmoduleManager> m_submoduleManager;
    VLGitSubmoduleStateManager m_stateManager;
    QList<std::shared_ptr<VLGitSubmodule>> m_updateableSubmodules;
    QList<VLGitSubmoduleState> m_deleteableSubmodules;
    VLGitAutoUpdateSubmodulesControllerDelegate* m_delegate = nullptr;
    int m_updateSubmodulesCounter = 0;
    ErrorPtr m_keptFoldersError;
    QList<std::pair<QString, ErrorPtr>> m_failedSubmodules;
    ErrorPtr m_error;
    bool m_needsAutoUpdateSubmodules = false;
};
