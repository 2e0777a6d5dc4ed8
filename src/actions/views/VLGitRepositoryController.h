#pragma once

#include "VLActionNotificationDelegate.h"
#include "VLGitActionController.h"
#include "VLGitSetRepositoryUserAction.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

class QUrl;
class QWidget;
class VLDialogueViewController;
class VLDialogueWindowController;
class VLGitReplacedDescription;

// The command front of one repository window, with what every area's repository commands
// (VLRepositoryCommands, one object per area made through commands()) share: undo steps, sheets
// on the repository window and error presentation. A command shows its dialogue when it needs
// input, performs its action through the action controller and presents the action's error in its
// did-perform step. It is the notification delegate of the actions it performs, so their results
// reach the desktop. Main thread only.
class VLGitRepositoryController : public VLGitActionController, public VLActionNotificationDelegate {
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

    void editRepositoryUser();
    // Nothing without a window.
    void editRepositoryUserInWindow(QWidget* window);
    // Each value is written only when given. An empty key also turns signing off for the repository
    // while it is on, so that no key from the global configuration signs for this identity.
    void setRepositoryUserName(const std::optional<QString>& userName,
                               const std::optional<QString>& userEmail);
    // `onFailed` runs once git refused the change and its error was presented, `onSucceeded` once
    // git wrote it.
    void setRepositoryUserName(const std::optional<QString>& userName,
                               const std::optional<QString>& userEmail,
                               const std::optional<QString>& userGPGKey, std::function<void()> onFailed = {},
                               std::function<void()> onSucceeded = {});
    void setGPGKeyWithFingerprint(const QString& fingerprint, std::function<void()> onFailed = {});
    void setGPGSigningEnabled(bool gpgSigningEnabled, std::function<void()> onFailed = {});

    // What every area's repository commands (VLRepositoryCommands) share.
    // This controller, as the target of its undo steps.
    std::shared_ptr<VLGitRepositoryController> sharedRepositoryController();
    // Performs the action and presents its error once it ended.
    void performActionWithDidPerform(const std::shared_ptr<VLGitAction>& action);
    // Whether a failed command's step goes also when its working-copy action had gone through its
    // main step and only a later one failed: the change is there, and so must its undo be.
    enum class FailedStep { Withdrawn, KeptAfterMainStep };
    // Performs an action whose undo step is registered: a failed one withdraws its step (unless it
    // ran as a redo, or `failedStep` keeps it) and presents its error, then runs `onFailed`; one
    // that succeeded runs `onSucceeded`. The inverse actions of undo steps present nothing.
    void performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                               std::function<void()> onSucceeded = {}, std::function<void()> onFailed = {},
                               FailedStep failedStep = FailedStep::Withdrawn);
    void performSilently(const std::shared_ptr<VLGitAction>& action);
    // How a step names where it left HEAD: as a checkout does (the branch's name, or the commit when
    // detached), or by its commit alone.
    enum class HEADPosition { OnRevision, AtCommit };
    // From an undo or redo handler, before it registers anything: the step waits where it was on the
    // Edit menu, undo locked, while git tells where HEAD is now, and true is answered. At `expected`,
    // where `leftBy` left it, the step then runs again and the call answers false; elsewhere it
    // stays and the user is told why.
    bool refusesUndoStepOverMovedHEAD(const QString& expected, HEADPosition position, const QString& leftBy);
    // From an undo handler, before it registers anything, for a step that takes the commits after
    // `startCommitHash` up to `resultCommitHash` off HEAD's branch: when the branch's upstream (as
    // last fetched) has some of them, the step waits, undo locked, and the user is asked first
    // (Undo / Cancel), since the remote keeps them; true is answered. Undo runs the step again and
    // the call then answers false; Cancel leaves it where it was on the Edit menu.
    bool asksBeforeUndoTakesAwayPushedCommits(const QString& startCommitHash, const QString& resultCommitHash,
                                              const QString& undoName);
    // Once git refused what the step undone or redone last started: the step goes back where it
    // was on the Edit menu, with the steps beyond it, and the user reads git's reason.
    void presentUndoStepRefusedByGit(const ErrorPtr& error, const QString& undoName);
    // Performs a command that changes the repository and has no undo step: the steps Undo and Redo
    // offered go as it starts, so that none acts on the state it leaves behind.
    void performActionWithoutUndo(const std::shared_ptr<VLGitAction>& action);
    // Shows the dialogue as a sheet on the window; `submitted` runs when the user submits it.
    void beginDialogueSheet(QWidget* window, std::unique_ptr<VLDialogueViewController> viewController,
                            std::function<void(VLGitRepositoryController&)> submitted);
    // The same, with the dialogue's response however the sheet ended.
    void beginDialogueSheet(QWidget* window, std::unique_ptr<VLDialogueViewController> viewController,
                            std::function<void(VLGitRepositoryController&, int response)> ended);
    // The same on the repository window, nothing without one: `make` (called only with a window)
    // gives the dialogue, preset; `submitted` runs with it when the user submits it.
    template <class Make>
    void showSheet(
        Make make,
        std::function<void(VLGitRepositoryController&, typename std::invoke_result_t<Make>::element_type&)>
            submitted);
    // Runs `show` once the error on the window is closed, so that a sheet given back after a
    // failure comes after its error, not on top of it; at once without one.
    void showAfterError(std::function<void(VLGitRepositoryController&)> show);
    // The repository commands of an area, one object of each type per controller, made on first use.
    class AreaCommands {
    public:
        virtual ~AreaCommands() = default;
    };
    template <class Commands> Commands& commands();

    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }

    // Posted without the action's user info.
    void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                          const QString& informativeText,
                                          const QVariantMap& userInfo) override;

private:
    // The question of asksBeforeUndoTakesAwayPushedCommits once git counted the commits; the step
    // runs again at once when none of them is on the upstream.
    void askBeforeTakingAwayPushedCommits(bool pushed, const ErrorPtr& error, const QString& branchName,
                                          const QString& upstreamName, const QString& undoName);
    // The values of one identity change, each only when it is set.
    struct RepositoryUserValues {
        std::optional<QString> name;
        std::optional<QString> email;
        std::optional<QString> gpgKey;
        VLGitSetRepositoryUserAction::GPGSigning gpgSigning;
    };

    // Performs the action; once it ended, its did-perform step runs while this controller lives, and
    // then the handler.
    template <class Action>
    void performActionWithDidPerform(const std::shared_ptr<Action>& action,
                                     void (VLGitRepositoryController::*didPerform)(const Action&),
                                     VLAction::CompletionHandler completionHandler = {});
    // The did-perform step of every command: presents the action's error.
    void controllerDidPerformAction(const VLGitAction& action);

    // The undo step puts back the file the write replaced, byte for byte (git's placeholder, the
    // user's own text, or no file); its redo writes the description again.
    void performSetRepositoryDescriptionAction(const std::optional<QString>& description);
    void restoreRepositoryDescription(const std::optional<QString>& description,
                                      const std::shared_ptr<const VLGitReplacedDescription>& replaced);
    void performSetRepositoryUserAction(const RepositoryUserValues& values,
                                        const RepositoryUserValues& previousValues,
                                        std::function<void()> onFailed = {},
                                        std::function<void()> onSucceeded = {});

    void controllerDidPerformSetRepositoryUserAction(const VLGitSetRepositoryUserAction& action);

    using CommandsFactory = std::unique_ptr<AreaCommands> (*)(VLGitRepositoryController& controller);
    AreaCommands& commandsOfType(std::type_index type, CommandsFactory factory);

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    std::unordered_map<std::type_index, std::unique_ptr<AreaCommands>> m_commands;
};

template <class Commands> Commands& VLGitRepositoryController::commands()
{
    return static_cast<Commands&>(commandsOfType(
        typeid(Commands), [](VLGitRepositoryController& controller) -> std::unique_ptr<AreaCommands> {
            return std::make_unique<Commands>(controller);
        }));
}

template <class Make>
void VLGitRepositoryController::showSheet(
    Make make,
    std::function<void(VLGitRepositoryController&, typename std::invoke_result_t<Make>::element_type&)>
        submitted)
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    auto viewController = make();
    auto* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController),
                       [dialogue, submitted = std::move(submitted)](VLGitRepositoryController& self) {
                           submitted(self, *dialogue);
                       });
}
