#pragma once

#include "Error.h"
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestUpdateInfo.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class ManagedObject;
class VLAction;
class VLActionManager;
class VLDialogueViewController;
class VLDialogueWindowController;
class VLGitRepository;
class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestComment;
class VLServiceRepository;

// The one way views run a write command on pull requests: the dialogue that asks for the details
// as a sheet on the sender's window, then the action, whose error is shown as an alert. After a
// failed create, edit or comment the dialogue opens again with what was typed; after one whose
// answer was lost, the next time the same command is opened on the same record. A command whose
// account is gone or being deleted does nothing. Main thread only.
class VLServicePullRequestController {
public:
    static VLServicePullRequestController& sharedController();
    explicit VLServicePullRequestController(VLActionManager* actionManager = nullptr);
    ~VLServicePullRequestController();

    // The dialogue shown now or last.
    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }

    void createPullRequest(const std::shared_ptr<VLServiceRepository>& serviceRepository,
                           const std::shared_ptr<VLGitRepository>& repository,
                           const VLServicePullRequestCreationInfo& creationInfo, QWidget* sender);
    void editPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                         const std::shared_ptr<VLGitRepository>& repository,
                         const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QWidget* sender);
    // The description alone; Bitbucket, which takes no description without a title, is sent the
    // stored title with it.
    void editPullRequestDescription(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo,
                                    QWidget* sender);
    void createPullRequestComment(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                  const QString& bodyText, QWidget* sender);
    void editPullRequestComment(const std::shared_ptr<VLServicePullRequestComment>& comment,
                                const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                const QString& bodyText, QWidget* sender);
    // Only where the service keeps threads of replies.
    void replyToPullRequestComment(const std::shared_ptr<VLServicePullRequestComment>& comment,
                                   const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                   const QString& bodyText, QWidget* sender);
    void deletePullRequestComment(const std::shared_ptr<VLServicePullRequestComment>& comment,
                                  const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender);
    // Remembers the choices for the next merge.
    void mergePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                          const std::shared_ptr<VLGitRepository>& repository, QWidget* sender);
    void closePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender);
    // Fetches a fork's head into the pull request's fork ref; a failure is an alert.
    void fetchForkDataForPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                     const std::shared_ptr<VLGitRepository>& repository, QWidget* sender);
    // The same without an alert: the handler gets the failure on the main thread.
    void fetchForkDataForPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                     const std::shared_ptr<VLGitRepository>& repository,
                                     std::function<void(const ErrorPtr&)> completionHandler);
    // The list again, on behalf of the repository's account. A refused token or an unreachable host
    // is not shown: the account says so.
    void
    reloadPullRequestsForServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository);
    // Its statistics cleared, then the pull request and its conversation loaded again.
    void reloadPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);
    // The statistics its service does not give, computed by git in the clone. Nobody asked for
    // them: a failure is logged, not shown.
    void updateMissingPullRequestInformation(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                             const std::shared_ptr<VLGitRepository>& repository);
    // Its statistics cleared, so that they are computed (or delivered) anew; then runs afterwards,
    // whatever the outcome. Nothing runs for a deleted pull request.
    void resetComputedPullRequestInformation(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                             std::function<void()> afterwards = {});

    // A pull request's commands as menu items: Merge…, Close…, Edit…, Edit Description…, Add Comment…,
    // Reload, Reload All, and a submenu
    // per comment with Edit… and Delete…. Disabled without an account for its repository.
    void addPullRequestCommandsToMenu(QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                      const std::shared_ptr<VLGitRepository>& repository, QWidget* sender);

private:
    // What a submitted dialogue asks for: the action to run, or the error that keeps it from
    // running (neither: nothing is done), and what reopens the dialogue with what was typed once
    // the alert of a failure is dismissed.
    using Reopen = std::function<void(QWidget* window)>;
    // Whether what was loaded since shows the service holds what was sent: what was typed for a
    // write whose answer was lost is then given back no more, which would invite sending it twice.
    using IsDone = std::function<bool()>;
    struct Submission {
        std::shared_ptr<VLAction> action;
        ErrorPtr error;
        Reopen reopen;
        // The command and record under which what was typed is kept when the answer is lost.
        QString draftKey;
        IsDone isDone;
    };
    struct KeptDraft {
        Reopen reopen;
        IsDone isDone;
    };
    using SubmissionStep = std::function<Submission(QWidget* window)>;

    static QWidget* windowForSender(QWidget* sender);
    // The dialogue as a sheet on the window; once submitted, the step's action runs, and its
    // failure (or the step's own error) is shown on that window.
    void presentThenPerform(std::unique_ptr<VLDialogueViewController> viewController, QWidget* window,
                            SubmissionStep submitted);
    // A command's dialogue on a pull request, made and shown only while the pull request's account is
    // there; its submission makes the action only while that account still is, else nothing.
    template <class Dialogue>
    void presentForPullRequest(
        const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender,
        const std::function<std::unique_ptr<Dialogue>()>& makeDialogue,
        std::function<Submission(Dialogue& dialogue, const std::shared_ptr<VLServiceAccount>& account,
                                 QWidget* window)>
            submitted);
    void perform(const std::shared_ptr<VLAction>& action, QWidget* window, Reopen reopen = {},
                 const QString& draftKey = {}, IsDone isDone = {});
    void presentError(const ErrorPtr& error, QWidget* window, Reopen reopen);
    static QString draftKey(const char* command, const ManagedObject* record);
    // Opens the dialogue kept under the key with what was typed, once; false when none is kept, or
    // the service is seen to hold what it sent.
    bool reopenKeptDraft(const QString& draftKey, QWidget* sender);
    // The create form; a form given back starts on the account it was submitted with.
    void createPullRequest(const std::shared_ptr<VLServiceRepository>& serviceRepository,
                           const std::shared_ptr<VLGitRepository>& repository,
                           const VLServicePullRequestCreationInfo& creationInfo,
                           const std::shared_ptr<VLServiceAccount>& account, QWidget* sender);
    // The key of a kept new pull request of the repository for that head branch; with no head
    // asked for, of any head.
    QString keptCreateDraftKey(const QString& repositoryKey, const QString& headBranchRefName) const;
    // A reload's failure, unless the account tells it already.
    void performReload(const std::shared_ptr<VLAction>& action, std::function<void()> then = {});

    VLActionManager* m_actionManager;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    QHash<QString, KeptDraft> m_keptDrafts;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
