#pragma once

#include "VLAction.h"
#include "VLGitController.h"
#include "VLGitWorkingCopyAction.h"
#include "VLUndoController.h"

#include <memory>
#include <vector>

class QObject;
class VLGitAction;
class VLGitActionPresenting;
class VLGitReloadRepositoryAction;

inline constexpr char VLUserDefaultsAlwaysSkipAutoStash[] = "VLUserDefaultsAlwaysSkipAutoStash";
inline constexpr char VLUserDefaultsAlwaysAutoUpdateSubmodules[] = "VLUserDefaultsAlwaysAutoUpdateSubmodules";

// The command front of one repository: performs actions through the shared action manager, locks
// undo while an action that asks for it runs, reloads what the action changed, answers a
// working-copy action's questions and presents errors. Main thread only.
class VLGitActionController : public VLGitController,
                              public VLGitWorkingCopyActionDelegate,
                              public std::enable_shared_from_this<VLGitActionController> {
public:
    explicit VLGitActionController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitActionController() override;
    static std::shared_ptr<VLGitActionController>
    actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The one instance of this class for the repository, from the active repositories.
    static std::shared_ptr<VLGitActionController>
    sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Shared by all controllers; the views install theirs at start. Without one, questions cancel
    // and errors are only logged.
    static void setPresenter(std::shared_ptr<VLGitActionPresenting> presenter);
    static std::shared_ptr<VLGitActionPresenting> presenter();

    // The handler receives the action's error before the reload starts; the reload handler
    // (optional) the reload's error, and only when something was reloaded.
    void performAction(const std::shared_ptr<VLGitAction>& action,
                       VLAction::CompletionHandler completionHandler = {},
                       VLAction::CompletionHandler reloadCompletionHandler = {});
    void performReloadActionWithOptions(qint64 options,
                                        VLAction::CompletionHandler reloadCompletionHandler = {});
    virtual void controllerDidPerformReloadRepositoryAction(const VLGitReloadRepositoryAction& reloadAction);

    // Cancellations and Git errors 2 (parse) and 5 (invalid repository) are never shown.
    void presentError(const ErrorPtr& error) const;
    // Says where the local changes are that an auto-stash holds and nothing will put back (Velto
    // ended between saving and putting back); asked when the repository's window shows it. Says
    // nothing while a command of this repository runs, whose own stash that would be.
    void presentAbandonedAutoStashes();
    static bool isErrorShown(const Error& error);

    VLUndoController* undoController() const;
    // Forwarded to the repository's undo controller; a controller without a repository registers
    // nothing.
    template <class Target>
    std::shared_ptr<VLUndoAction>
    registerUndoWithTarget(const std::shared_ptr<Target>& target,
                           std::type_identity_t<std::function<void(Target&)>> undoHandler);
    void setUndoActionName(const QString& name) const;
    void renameUndoAction(const std::shared_ptr<VLUndoAction>& undoAction, const QString& name) const;
    void invalidateUndoAction(const std::shared_ptr<VLUndoAction>& undoAction) const;
    // Withdraws the step of a failed command unless the command ran as a redo.
    void invalidateUndoActionOfFailedAction(const VLGitAction& action) const;

    // Keeps a dialogue or alert that its opener shows by other means alive until released.
    void retainDialogue(std::shared_ptr<QObject> dialogue);
    void releaseDialogue(const QObject* dialogue);
    std::size_t numberOfActiveDialogues() const { return m_activeDialogues.size(); }

    void actionNeedsAutoStashChanges(VLGitWorkingCopyAction& action) override;
    void actionNeedsAutoUpdateSubmodules(VLGitWorkingCopyAction& action) override;
    void actionDidFailToUpdateSubmodules(VLGitWorkingCopyAction& action, const ErrorPtr& error) override;

private:
    void actionDidFinish(const std::shared_ptr<VLGitAction>& action,
                         VLAction::CompletionHandler reloadCompletionHandler);

    std::vector<std::shared_ptr<QObject>> m_activeDialogues;
};

template <class Target>
std::shared_ptr<VLUndoAction>
VLGitActionController::registerUndoWithTarget(const std::shared_ptr<Target>& target,
                                              std::type_identity_t<std::function<void(Target&)>> undoHandler)
{
    auto* undo = undoController();
    return undo ? undo->registerUndoWithTarget(target, std::move(undoHandler)) : nullptr;
}
