#pragma once

#include "VLGitActionController.h"

#include <optional>

class QWidget;
class VLDialogueWindowController;
class VLGitSetRepositoryDescriptionAction;

// The command surface of one repository. Each command shows its dialogue on the repository
// window when it needs input, performs its action through the action controller and presents the
// action's error in its did-perform step. Command groups live in feature files of their own.
// Main thread only.
class VLGitRepositoryController : public VLGitActionController {
public:
    using VLGitActionController::VLGitActionController;
    static std::shared_ptr<VLGitRepositoryController>
    actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRepositoryController>
    sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository);

    QWidget* repositoryWindow() const;

    // Everything (127).
    void reload();
    // Its own did-perform step runs before the handler.
    void reloadWithOptions(qint64 options, VLAction::CompletionHandler completionHandler = {});
    void controllerDidPerformReloadRepositoryAction(const VLGitReloadRepositoryAction& reloadAction) override;

    void editRepositoryDescription();
    // Nothing without a window.
    void editRepositoryDescriptionInWindow(QWidget* window);
    void setRepositoryDescription(const std::optional<QString>& description);

    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }

private:
    void
    controllerDidPerformSetRepositoryDescriptionAction(const VLGitSetRepositoryDescriptionAction& action);

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
};
