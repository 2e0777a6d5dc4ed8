#pragma once

#include "VLActionSequencer.h"
#include "VLGitAction.h"
#include "VLGitAutoStashAnswer.h"
#include "VLGitAutoStashController.h"
#include "VLGitAutoUpdateSubmodulesControlling.h"
#include "VLGitWorkingCopyActivityInfo.h"

#include <functional>
#include <memory>
#include <optional>

class VLGitWorkingCopyAction;

// The kind of working-copy change, shown by the progress view.
enum class VLGitWorkingCopyUpdateAction : qint64 {
    None = 0,
    Checkout = 1,
    Merge = 2,
    Rebase = 3,
    Pull = 4,
    CherryPick = 5,
    Revert = 6,
    AbortMerge = 7,
    ContinueMerge = 8,
    Reset = 9,
    AddSubmodule = 10,
};

// Which optional steps surround the main step.
enum VLGitWorkingCopyActionOption : quint64 {
    VLGitWorkingCopyActionOptionSaveAutoStash = 1,
    // Also lets the user choose re-applying when asked to stash.
    VLGitWorkingCopyActionOptionApplyAutoStash = 2,
    VLGitWorkingCopyActionOptionAutoUpdateSubmodules = 4,
};

// Answers the action's two questions (the action controller asks the user); each question must
// get exactly one answer: save or skip the stash, update or skip the submodules, or cancel.
class VLGitWorkingCopyActionDelegate {
public:
    virtual ~VLGitWorkingCopyActionDelegate() = default;
    virtual void actionNeedsAutoStashChanges(VLGitWorkingCopyAction& action) = 0;
    virtual void actionNeedsAutoUpdateSubmodules(VLGitWorkingCopyAction& action) = 0;
    // The action went through, but submodules it was to update stayed as they were.
    virtual void actionDidFailToUpdateSubmodules(VLGitWorkingCopyAction& action, const ErrorPtr& error) = 0;
};

// Base of every action that changes the files of the working copy. Around the subclass's main it
// saves local changes as an automatic stash, records the submodules' state, brings changed
// submodules up to date and re-applies the stash, as the option bits choose; meanwhile it keeps a
// working-copy activity with a progress. Everything runs on the main thread.
class VLGitWorkingCopyAction : public VLGitAction,
                               private VLGitAutoStashControllerDelegate,
                               private VLGitAutoUpdateSubmodulesControllerDelegate {
public:
    using SubmodulesControllerFactory = std::function<std::shared_ptr<VLGitAutoUpdateSubmodulesControlling>(
        const std::shared_ptr<VLGitRepository>& repository)>;
    // Installed by the submodules area at start; without one the submodule steps pass straight on.
    static void setAutoUpdateSubmodulesControllerFactory(SubmodulesControllerFactory factory);

    explicit VLGitWorkingCopyAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitWorkingCopyAction() override;

    bool needsLockUndo() const override { return true; }
    // Starts the steps without validation; the handler gets the error, the cancellation error
    // (never shown) when the action was cancelled.
    void performActionWithCompletionHandler(CompletionHandler completionHandler) override;

    // False while a step runs that must not be left half-done; Cancel then does nothing.
    virtual bool isCancellable() const { return true; }
    void cancel();
    void abortWithError(const ErrorPtr& error);
    // The answers to the stash question.
    void saveAutoStashWithMessage(const QString& message, bool applyAfterMainAction);
    void skipAutoStash();
    // The answer given, once given; preset, it answers the question without asking.
    const std::optional<VLGitAutoStashAnswer>& autoStashAnswer() const { return m_autoStashAnswer; }
    void setAutoStashAnswer(const std::optional<VLGitAutoStashAnswer>& answer) { m_autoStashAnswer = answer; }
    // The answers to the submodule question.
    void autoUpdateAllSubmodules();
    void skipAutoUpdateSubmodules();
    // Every step ends by calling it, directly or through a hook.
    void performNextAction();

    quint64 actionOptions() const { return m_actionOptions; }
    void setActionOptions(quint64 options) { m_actionOptions = options; }
    qint64 updateAction() const { return m_updateAction; }
    void setUpdateAction(qint64 updateAction) { m_updateAction = updateAction; }
    const QVariantMap& userInfo() const { return m_userInfo; }
    void setUserInfo(const QVariantMap& userInfo) { m_userInfo = userInfo; }
    bool isExecuting() const { return m_executing; }
    bool isAborted() const { return m_aborted; }
    bool appliesAutoStash() const { return m_appliesAutoStash; }
    // The main step went through: a failure after it (local changes that did not come back cleanly)
    // leaves what it did in place.
    bool hasPerformedMainAction() const { return m_hasPerformedMainAction; }
    // The same of any action: only a working-copy action has a main step.
    static bool hasPerformedMainAction(const VLGitAction& action);
    double progressValue() const { return m_progressValue; }
    static constexpr double minProgressValue() { return 0.0; }
    static constexpr double maxProgressValue() { return 1.0; }
    const QString& progressMessage() const { return m_progressMessage; }
    // Every new message is published to the activity at once.
    void setProgressMessage(const QString& message);
    const VLGitWorkingCopyActivityInfo& activityInfo() const { return m_activityInfo; }
    const VLActionSequencer& actionSequencer() const { return m_actionSequencer; }

    std::shared_ptr<VLGitWorkingCopyActionDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<VLGitWorkingCopyActionDelegate>& delegate) { m_delegate = delegate; }
    VLGitAutoStashController& autoStashController();
    // Null while no submodules controller factory is installed.
    VLGitAutoUpdateSubmodulesControlling* autoUpdateSubmodulesController();

protected:
    virtual void actionWillStart();
    virtual void actionDidStart();
    virtual void actionNeedsAutoStash();
    virtual void actionNeedsAutoUpdateSubmodules();
    virtual void actionWillPerformMainAction() {}
    // Stops the main step's work in flight, whose completion then ends the action; false when
    // there is none to stop.
    virtual bool cancelMainAction() { return false; }
    virtual void actionDidPerformMainAction();
    virtual void actionDidFailToPerformMainActionWithError(const ErrorPtr& error);
    // For a main action a manager runs: ends it on the main thread, unless the action is gone by then.
    std::function<void(const ErrorPtr&)> mainActionCompletionHandler();
    virtual void actionWillSaveAutoStash();
    virtual void actionDidSaveAutoStash();
    virtual void actionWillApplyAutoStash();
    virtual void actionDidApplyAutoStash();
    virtual void actionWillSaveAutoUpdateSubmodules();
    virtual void actionDidSaveAutoUpdateSubmodules();
    virtual void actionWillApplyAutoUpdateSubmodules();
    virtual void actionDidApplyAutoUpdateSubmodules();
    virtual void actionDidFailToApplyAutoUpdateSubmodulesWithError(const ErrorPtr& error);
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;
    void finalizeAction() override;

private:
    void saveAutoStash();
    void saveAutoUpdateSubmodules();
    void applyAutoUpdateSubmodules();
    void applyAutoStash();
    void publishProgress();
    // The error, telling the user where their changes are when an auto-stash keeps them, and why,
    // when the apply's failure came after the error's.
    ErrorPtr errorKeepingChangesInStash(const ErrorPtr& error, const ErrorPtr& applyError = nullptr);
    // Accepts the answer to a question only while it is awaited and the action has not ended.
    bool takeAnswer(bool& awaiting) const;

    void autoStashControllerDidSaveStash(VLGitAutoStashController& controller) override;
    void autoStashControllerDidFailToSaveStash(VLGitAutoStashController& controller,
                                               const ErrorPtr& error) override;
    void autoStashControllerDidApplyStash(VLGitAutoStashController& controller) override;
    void autoStashControllerDidFailToApplyStash(VLGitAutoStashController& controller,
                                                const ErrorPtr& error) override;
    void autoUpdateSubmodulesControllerWillUpdateSubmodule(const QString& path) override;
    void autoUpdateSubmodulesControllerDidUpdateProgressForSubmodule(const QString& path, double value,
                                                                     const QString& output) override;
    void autoUpdateSubmodulesControllerDidUpdateSubmodule(const QString& path) override;
    void autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules(const ErrorPtr& error) override;

    quint64 m_actionOptions =
        VLGitWorkingCopyActionOptionSaveAutoStash | VLGitWorkingCopyActionOptionAutoUpdateSubmodules;
    qint64 m_updateAction = 0;
    QVariantMap m_userInfo;
    bool m_executing = false;
    bool m_aborted = false;
    bool m_appliesAutoStash = false;
    bool m_hasPerformedMainAction = false;
    bool m_activityRegistered = false;
    bool m_awaitingAutoStashAnswer = false;
    bool m_awaitingAutoUpdateSubmodulesAnswer = false;
    std::optional<VLGitAutoStashAnswer> m_autoStashAnswer;
    double m_progressValue = 0.0;
    QString m_progressMessage;
    VLActionSequencer m_actionSequencer;
    VLGitWorkingCopyActivityInfo m_activityInfo;
    std::weak_ptr<VLGitWorkingCopyActionDelegate> m_delegate;
    std::shared_ptr<VLGitAutoStashController> m_autoStashController;
    // The main step's failure, reported once the auto-stash was put back.
    ErrorPtr m_mainActionError;
    // A failed submodule update does not fail the action; it is reported once the action is through.
    ErrorPtr m_autoUpdateSubmodulesError;
    std::shared_ptr<VLGitAutoUpdateSubmodulesControlling> m_autoUpdateSubmodulesController;
};
