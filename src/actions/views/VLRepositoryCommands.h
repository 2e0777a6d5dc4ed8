#pragma once

#include "VLGitRepositoryController.h"

// The base of an area's repository commands (VL<Area>RepositoryCommands): one object per
// repository controller, made on first use and kept by it, reaching the undo steps, sheets and
// error presentation every area shares. The controller stays the target of the undo steps; a step
// runs on the area's commands of that controller. Main thread only.
template <class Commands> class VLRepositoryCommands : public VLGitRepositoryController::AreaCommands {
public:
    explicit VLRepositoryCommands(VLGitRepositoryController& controller)
        : m_controller(controller)
    {
    }

    static Commands& forController(VLGitRepositoryController& controller)
    {
        return controller.commands<Commands>();
    }
    // Those of the repository's shared controller.
    static Commands& forRepository(const std::shared_ptr<VLGitRepository>& repository);

    // A handler on the controller that runs on these commands, for the undo helpers of another area.
    static std::function<void(VLGitRepositoryController&)> onCommands(std::function<void(Commands&)> handler);

    VLGitRepositoryController& controller() const { return m_controller; }
    std::shared_ptr<VLGitRepository> repository() const { return m_controller.repository(); }

protected:
    // For handlers that run later: null once the controller is gone.
    std::weak_ptr<VLGitRepositoryController> weakController() const;
    // The commands of a controller kept weakly, sharing its ownership; null once it is gone.
    static std::shared_ptr<Commands> lockCommands(const std::weak_ptr<VLGitRepositoryController>& controller);
    QWidget* repositoryWindow() const { return m_controller.repositoryWindow(); }
    void presentError(const ErrorPtr& error) const { m_controller.presentError(error); }

    // A step of the controller's undo whose handler runs on these commands.
    std::shared_ptr<VLUndoAction> registerUndo(std::function<void(Commands&)> handler) const;
    void setUndoActionName(const QString& name) const { m_controller.setUndoActionName(name); }
    void renameUndoAction(const std::shared_ptr<VLUndoAction>& undoAction, const QString& name) const
    {
        m_controller.renameUndoAction(undoAction, name);
    }
    void invalidateUndoAction(const std::shared_ptr<VLUndoAction>& undoAction) const
    {
        m_controller.invalidateUndoAction(undoAction);
    }
    void invalidateUndoActionOfFailedAction(const VLGitAction& action) const
    {
        m_controller.invalidateUndoActionOfFailedAction(action);
    }

    void performAction(const std::shared_ptr<VLGitAction>& action,
                       VLAction::CompletionHandler completionHandler = {}) const
    {
        m_controller.performAction(action, std::move(completionHandler));
    }
    void performActionWithDidPerform(const std::shared_ptr<VLGitAction>& action) const
    {
        m_controller.performActionWithDidPerform(action);
    }
    void performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                               std::function<void()> onSucceeded = {}, std::function<void()> onFailed = {},
                               VLGitRepositoryController::FailedStep failedStep =
                                   VLGitRepositoryController::FailedStep::Withdrawn) const
    {
        m_controller.performUndoableAction(action, std::move(onSucceeded), std::move(onFailed), failedStep);
    }
    void performSilently(const std::shared_ptr<VLGitAction>& action) const
    {
        m_controller.performSilently(action);
    }
    void performActionWithoutUndo(const std::shared_ptr<VLGitAction>& action) const
    {
        m_controller.performActionWithoutUndo(action);
    }

    // VLGitRepositoryController::showAfterError, with `show` on these commands.
    void showAfterError(std::function<void(Commands&)> show) const
    {
        m_controller.showAfterError(onCommands(std::move(show)));
    }
    // VLGitRepositoryController::showSheet, with `submitted` on these commands.
    template <class Make>
    void showSheet(
        Make make,
        std::function<void(Commands&, typename std::invoke_result_t<Make>::element_type&)> submitted) const;

private:
    VLGitRepositoryController& m_controller;
};

template <class Commands>
Commands& VLRepositoryCommands<Commands>::forRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return forController(*VLGitRepositoryController::sharedControllerForRepository(repository));
}

template <class Commands>
std::function<void(VLGitRepositoryController&)>
VLRepositoryCommands<Commands>::onCommands(std::function<void(Commands&)> handler)
{
    return [handler = std::move(handler)](VLGitRepositoryController& controller) {
        handler(forController(controller));
    };
}

template <class Commands>
std::weak_ptr<VLGitRepositoryController> VLRepositoryCommands<Commands>::weakController() const
{
    return m_controller.sharedRepositoryController();
}

template <class Commands>
std::shared_ptr<Commands>
VLRepositoryCommands<Commands>::lockCommands(const std::weak_ptr<VLGitRepositoryController>& controller)
{
    const auto locked = controller.lock();
    return locked ? std::shared_ptr<Commands>(locked, &forController(*locked)) : nullptr;
}

template <class Commands>
std::shared_ptr<VLUndoAction>
VLRepositoryCommands<Commands>::registerUndo(std::function<void(Commands&)> handler) const
{
    return m_controller.registerUndoWithTarget(m_controller.sharedRepositoryController(),
                                               onCommands(std::move(handler)));
}

template <class Commands>
template <class Make>
void VLRepositoryCommands<Commands>::showSheet(
    Make make,
    std::function<void(Commands&, typename std::invoke_result_t<Make>::element_type&)> submitted) const
{
    m_controller.showSheet(std::move(make), [submitted = std::move(submitted)](
                                                VLGitRepositoryController& controller, auto& dialogue) {
        submitted(forController(controller), dialogue);
    });
}
