/*
 * Runs the pull request commands: it shows a sheet, turns the submitted form into an action, hands
 * that to the action manager and reports a failure. Sheets are opened by presentThenPerform;
 * commands on an existing pull request reach it through presentForPullRequest, which looks up the
 * account before the sheet opens and again at submission. After a failed write the typed form
 * either returns once the alert is dismissed or waits in m_keptDrafts until the same command is
 * chosen again, so the commands with a text form start with reopenKeptDraft. Reloads and fork
 * fetches need no sheet. Pending callbacks test a weak pointer to m_lifetime before they touch the
 * controller, and hold windows through QPointer, since either can go away while an action runs.
 */
#include "VLServicePullRequestController.h"

#include "KDMenu.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitRepository.h"
#include "VLPullRequestTemplate.h"
#include "VLPullRequestsActionValidator.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceClosePullRequestAction.h"
#include "VLServiceCreatePullRequestAction.h"
#include "VLServiceCreatePullRequestCommentAction.h"
#include "VLServiceDeletePullRequestCommentAction.h"
#include "VLServiceEditPullRequestAction.h"
#include "VLServiceEditPullRequestCommentAction.h"
#include "VLServiceErrors.h"
#include "VLServiceFetchPullRequestForkDataAction.h"
#include "VLServiceMergePullRequestAction.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCloseViewController.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestMergeViewController.h"
#include "VLServicePullRequestWriteOperation.h"
#include "VLServiceReloadPullRequestAction.h"
#include "VLServiceReloadPullRequestsAction.h"
#include "VLServiceReplyToPullRequestCommentAction.h"
#include "VLServiceRepository.h"
#include "VLServiceResetComputedPullRequestInformationAction.h"
#include "VLServiceUpdateMissingPullRequestInformationAction.h"
#include "VLServicesDeletePullRequestCommentViewController.h"
#include "VLServicesPullRequestCommentViewController.h"
#include "VLServicesPullRequestEditDescriptionViewController.h"
#include "VLServicesPullRequestViewController.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace {

// Comments a pull request's menu offers at most.
constexpr qsizetype MenuCommentCount = 10;

// The user's account for the repository, unless it is being removed.
std::shared_ptr<VLServiceAccount> accountOf(const std::shared_ptr<VLServiceRepository>& serviceRepository)
{
    // An account marked for deletion counts as none, so callers have a single null test for both
    // cases.
    const auto account = serviceRepository ? serviceRepository->configuredAccount() : nullptr;
    return account && !account->isMarkedForDeletion() ? account : nullptr;
}

// The deleted test comes before repository() is read, so a deleted pull request yields null
// without being asked for its repository. Callers use a null result as the answer to whether a
// command can run at all.
std::shared_ptr<VLServiceAccount> accountOf(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    return pullRequest && !pullRequest->isDeleted() ? accountOf(pullRequest->repository()) : nullptr;
}

// A create whose form was submitted after its account went away.
ErrorPtr missingAccountError(const VLServicePullRequestCreationInfo& info)
{
    // The write is described by its target repository, the one the pull request is to be opened
    // in, together with the whole creation info from the form.
    VLServicePullRequestWriteInfo writeInfo;
    writeInfo.serviceRepositoryOwner = info.targetUserName;
    writeInfo.serviceRepositoryName = info.targetRepositoryName;
    writeInfo.servicePullRequestCreationInfo = info;
    return VLServicePullRequestWriteOperation::nothingSentError(
        writeInfo, QObject::tr("No service account is set up for the repository. Add one in the Services "
                               "window, then create the pull request again."));
}

// A form on a pull request submitted after its account was removed or signed out: closing the sheet
// without a word would read as done.
ErrorPtr accountGoneError()
{
    return VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceInvalidRequestError,
        {{QString::fromLatin1(ErrorDescriptionKey), QObject::tr("Nothing Was Sent")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QObject::tr("The service account of this pull request was removed or signed out while the form "
                      "was open, so nothing was sent to the service.")}});
}

// Bitbucket takes a new description only with a title: the one stored, when the user left it.
void addTitleADescriptionNeeds(VLServicePullRequestUpdateInfo& info, const VLServicePullRequest& pullRequest)
{
    // The service type is read through the pull request's author; without an author or a service
    // the info stays as it is. Example: on Bitbucket an info with a body and no title gets the
    // stored title, while one whose title was typed keeps it, and one that changes no body gets
    // nothing added.
    const auto author = pullRequest.user();
    if (const auto service = author ? author->service() : nullptr;
        info.body && !info.title && service && service->type() == VLServiceType::Bitbucket)
        info.title = pullRequest.title();
}

// The pull request's comments that read so: one more than before a write whose answer was lost
// is the comment it sent.
qsizetype commentsReading(const VLServicePullRequest& pullRequest, const QString& body)
{
    // White space around the text is ignored on both sides, so a typed "Done " matches a stored
    // "Done". Comparing counts rather than looking for one match matters for repeated texts: if
    // two comments already read "Done" before the write, a count of two proves nothing and a count
    // of three shows that the new one arrived.
    const QList<std::shared_ptr<VLServicePullRequestComment>> comments = pullRequest.allComments();
    return std::count_if(comments.cbegin(), comments.cend(),
                         [&](const auto& comment) { return comment->body().trimmed() == body.trimmed(); });
}

// Shortens a comment to a menu title. A first line of 60 characters stays whole; one of 75 becomes
// its first 60 and an ellipsis, 61 in total. A text that begins with a line break gives an empty
// string.
QString firstLine(const QString& text)
{
    const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.size() > 60 ? line.left(60) + QStringLiteral("…") : line;
}

} // namespace

VLServicePullRequestController& VLServicePullRequestController::sharedController()
{
    // Built on the first call and kept until the program exits, so whatever its members still hold
    // then lives just as long.
    static VLServicePullRequestController controller;
    return controller;
}

// A null manager selects the shared one, so the other methods use m_actionManager without testing
// it.
VLServicePullRequestController::VLServicePullRequestController(VLActionManager* actionManager)
    : m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
}

// Destroying the controller releases m_lifetime, which expires the weak pointers in pending
// callbacks and makes them return early.
VLServicePullRequestController::~VLServicePullRequestController() = default;

// Finds the window a sheet or alert belongs to. A null sender, such as a QPointer whose widget has
// been destroyed, falls back to the active window, and that is null when the application has none,
// so callers must cope with null.
QWidget* VLServicePullRequestController::windowForSender(QWidget* sender)
{
    if (sender && sender->window())
        return sender->window();
    return QApplication::activeWindow();
}

// Opens the sheet and returns at once; the rest happens in its completion. The submitted step
// reads the form and answers with an action to perform, an error to show, or neither, in which
// case the sheet just closes.
void VLServicePullRequestController::presentThenPerform(std::unique_ptr<VLDialogueViewController> viewController,
                                                        QWidget* window, SubmissionStep submitted)
{
    auto dialogue = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    // Holds the sheet while it is open. The completion captures the same pointer, so the view
    // controller whose form the submitted step reads through a raw pointer is still there when
    // that step runs.
    m_dialogueWindowController = dialogue;
    QPointer<QWidget> target(window);
    dialogue->beginSheetModalForWindow(window, [this, lifetime = std::weak_ptr<int>(m_lifetime), dialogue, target,
                                                submitted = std::move(submitted)](int response) {
        if (lifetime.expired())
            return;
        // Dropped after the sheet's own completion has returned: the shared controller lives until
        // exit, and a sheet it kept would outlive the application object.
        MainQueue::async([this, lifetime, dialogue] {
            // By the time this runs the submitted step may have led to another sheet, which then
            // occupies the member. The comparison keeps that newer sheet from being dropped in
            // place of the finished one.
            if (!lifetime.expired() && m_dialogueWindowController == dialogue)
                m_dialogueWindowController.reset();
        });
        // A cancelled sheet ends here: nothing is sent and no draft is kept.
        if (response != VLDialogueWindowController::Submitted)
            return;
        const Submission submission = submitted(target);
        // The action wins over the error if both were set. The reopen step travels with either,
        // but the draft key and the isDone test matter only to an action that was really sent.
        if (submission.action)
            perform(submission.action, target, submission.reopen, submission.draftKey, submission.isDone);
        else if (submission.error)
            presentError(submission.error, target, submission.reopen);
    });
}

// Shared path of the commands on an existing pull request. It does nothing without a usable
// account or a window; otherwise it shows the dialogue and calls the submitted step with an
// account that was looked up afresh.
template <class Dialogue>
void VLServicePullRequestController::presentForPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender,
    const std::function<std::unique_ptr<Dialogue>()>& makeDialogue,
    std::function<Submission(Dialogue& dialogue, const std::shared_ptr<VLServiceAccount>& account,
                             QWidget* window)>
        submitted)
{
    QWidget* window = windowForSender(sender);
    if (!accountOf(pullRequest) || !window)
        return;
    // The factory runs only after accountOf has ruled out a null or deleted pull request, so it
    // may dereference it. It also runs before this method returns, which is why the callers'
    // factories can capture their arguments by reference, whereas the submitted step must hold
    // copies.
    std::unique_ptr<Dialogue> viewController = makeDialogue();
    // Taken before the move below. Moving the unique_ptr passes on ownership but leaves the object
    // where it is, so the pointer stays good for as long as the sheet holds the view controller.
    Dialogue* dialogue = viewController.get();
    presentThenPerform(
        std::move(viewController), window,
        [pullRequest, dialogue, submitted = std::move(submitted)](QWidget* target) -> Submission {
            // The account found when the sheet opened may have been removed while the user typed.
            // The error returned then carries no reopen step, so the alert is shown and the form
            // does not come back.
            const auto account = accountOf(pullRequest);
            return account ? submitted(*dialogue, account, target) : Submission{nullptr, accountGoneError()};
        });
}

// Success is silent. After a failure the typed form takes one of two routes: with the window still
// visible and a definite refusal it reopens after the alert; with a lost answer or a closed window
// it is stored under draftKey. Commands that pass no reopen step, such as merge, close and delete,
// just show the alert.
void VLServicePullRequestController::perform(const std::shared_ptr<VLAction>& action, QWidget* window,
                                             Reopen reopen, const QString& draftKey, IsDone isDone)
{
    QPointer<QWidget> target(window);
    m_actionManager->performAction(action, [this, lifetime = std::weak_ptr<int>(m_lifetime), target,
                                            reopen = std::move(reopen), draftKey,
                                            isDone = std::move(isDone)](const ErrorPtr& error) {
        if (lifetime.expired() || !error)
            return;
        // A write whose answer was lost may have been done: the form given back would invite
        // sending it twice, so the alert alone says to check first. What was typed is kept for
        // the next time the user opens the same command.
        const bool mayHaveBeenDone =
            VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceUnansweredWriteError);
        // The window was closed while the write ran: the alert goes to the window in front, and
        // what was typed is kept as for a lost answer, since the form had its place in the other.
        const bool hasWindow = target && target->isVisible();
        const bool keepsDraft = mayHaveBeenDone || !hasWindow;
        // Inserting replaces an earlier draft under the same key, so the latest text wins. The
        // isDone test is stored too, because whether the write went through can only be judged
        // later, when the user asks for the command again.
        if (keepsDraft && reopen && !draftKey.isEmpty())
            m_keptDrafts.insert(draftKey, {reopen, isDone});
        // A kept draft is not also handed to the alert, otherwise the same text would come back
        // twice.
        presentError(error, hasWindow ? target.data() : windowForSender(nullptr),
                     keepsDraft ? Reopen() : reopen);
    });
}

// Joins the command and the record's object URI, so "edit" and "description" on one pull request
// keep separate drafts. A null record gives an empty key, which perform does not store and
// reopenKeptDraft does not look up.
QString VLServicePullRequestController::draftKey(const char* command, const ManagedObject* record)
{
    return record ? QString::fromLatin1(command) + QLatin1Char(' ') +
                        record->objectID().uriRepresentation().toString()
                  : QString();
}

// With a head branch the key is exact, whether or not a draft exists for it. Without one, the key
// of a draft kept for this repository is returned, whichever the container lists first, or an
// empty string when there is none. Example: a form kept for branch "feature" is found both by a
// command that names "feature" and by one that names no branch.
QString VLServicePullRequestController::keptCreateDraftKey(const QString& repositoryKey,
                                                           const QString& headBranchRefName) const
{
    if (repositoryKey.isEmpty())
        return {};
    // The closing space is part of the match: without it a repository whose URI ends in p1 would
    // also find the drafts of one ending in p12.
    const QString prefix = repositoryKey + QLatin1Char(' ');
    if (!headBranchRefName.isEmpty())
        return prefix + headBranchRefName;
    for (auto kept = m_keptDrafts.keyBegin(); kept != m_keptDrafts.keyEnd(); ++kept)
        if (kept->startsWith(prefix))
            return *kept;
    return {};
}

// Returns true when a kept form was shown, and the caller must then stop, or a second form would
// open. Returns false when there is no draft or its write turned out to have been done; that draft
// is dropped and the caller opens a new form.
bool VLServicePullRequestController::reopenKeptDraft(const QString& draftKey, QWidget* sender)
{
    // The draft is taken out before its reopen step runs. That step calls the same command again,
    // which comes back here; with the entry still in place it would reopen without end. A form
    // that fails once more is stored anew by perform.
    const KeptDraft kept = draftKey.isEmpty() ? KeptDraft() : m_keptDrafts.take(draftKey);
    if (!kept.reopen || (kept.isDone && kept.isDone()))
        return false;
    kept.reopen(sender);
    return true;
}

void VLServicePullRequestController::presentError(const ErrorPtr& error, QWidget* window, Reopen reopen)
{
    VLErrorController& errors = VLErrorController::sharedController();
    // An error that is not to be presented ends here, and the reopen step is not run either.
    if (!errors.shouldPresentError(error))
        return;
    // Without a window there is no place to give the form back to, so the reopen step is left
    // unused. When perform gets here without a window it has already kept the draft.
    if (!window) {
        errors.presentError(error);
        return;
    }
    errors.presentError(error, window);
    // What was typed comes back once the alert is dismissed.
    if (QMessageBox* alert = errors.alerts().isEmpty() ? nullptr : errors.alerts().last(); alert && reopen)
        QObject::connect(
            alert, &QMessageBox::finished, alert,
            [lifetime = std::weak_ptr<int>(m_lifetime), reopen, target = QPointer<QWidget>(window)] {
                // Waits for a later turn of the main queue, so the new sheet opens after the
                // alert's finished signal has been handled. If the window has gone by then, the
                // step receives null and looks for the active window.
                MainQueue::async([lifetime, reopen, target] {
                    if (!lifetime.expired())
                        reopen(target);
                });
            });
}

void VLServicePullRequestController::createPullRequest(
    const std::shared_ptr<VLServiceRepository>& serviceRepository,
    const std::shared_ptr<VLGitRepository>& repository, const VLServicePullRequestCreationInfo& creationInfo,
    QWidget* sender)
{
    // Copied so that the template can be filled in. Reopen steps call the overload with an account
    // instead of this one, so a description the user emptied on purpose is not replaced by the
    // template when the form returns.
    VLServicePullRequestCreationInfo info = creationInfo;
    // A new form starts with the repository's template, as the service's own page does; a form
    // given back keeps what was typed. The file is small, read at once.
    const auto service = serviceRepository ? serviceRepository->service() : nullptr;
    // Needs the clone for the template's folder and the service for its type; if either is missing
    // the form starts with an empty description.
    if (info.body.isEmpty() && repository && service)
        info.body = VLPullRequestTemplate::templateTextInWorkingTree(
            repository->workingTreeDirectoryURL().toLocalFile(), service->type());
    createPullRequest(serviceRepository, repository, info, nullptr, sender);
}

void VLServicePullRequestController::createPullRequest(
    const std::shared_ptr<VLServiceRepository>& serviceRepository,
    const std::shared_ptr<VLGitRepository>& repository, const VLServicePullRequestCreationInfo& creationInfo,
    const std::shared_ptr<VLServiceAccount>& account, QWidget* sender)
{
    // The local clone identifies the form when there is one, otherwise the service repository
    // does. The key is fixed when the form opens, so it stays the same if the user picks a
    // different service repository in the form.
    const QString repositoryKey =
        repository ? draftKey("create", repository.get()) : draftKey("create", serviceRepository.get());
    // A form kept for another head branch waits for its own command: this one asks for a new one.
    if (reopenKeptDraft(keptCreateDraftKey(repositoryKey, creationInfo.branchRefName), sender))
        return;
    QWidget* window = windowForSender(sender);
    // A missing account does not prevent the form from opening, unlike the commands on an existing
    // pull request, because the user can choose one there. An account that is being removed does.
    if (!serviceRepository || !window ||
        (serviceRepository->account() && serviceRepository->account()->isMarkedForDeletion()))
        return;
    auto viewController =
        std::make_unique<VLServicesPullRequestViewController>(serviceRepository, repository, creationInfo);
    viewController->setServiceAccount(account);
    auto* dialogue = viewController.get();
    presentThenPerform(
        std::move(viewController), window, [this, dialogue, repository, repositoryKey](QWidget*) -> Submission {
            // The form's values are copied out here, since the reopen step can run long after the
            // dialogue has gone.
            const VLServicePullRequestCreationInfo info = dialogue->servicePullRequestCreationInfo();
            // The ones the user chose in the form; a reopened form starts on them.
            const auto serviceRepository = dialogue->serviceRepository();
            const auto account = dialogue->serviceAccount();
            const auto reopen = [this, serviceRepository, repository, info, account](QWidget* target) {
                createPullRequest(serviceRepository, repository, info, account, target);
            };
            if (!serviceRepository ||
                (serviceRepository->account() && serviceRepository->account()->isMarkedForDeletion()))
                return {};
            // The account was signed out or removed while the form was open: say so, then give the
            // form back.
            if (!account || account->isMarkedForDeletion() || account->isDeleted() ||
                !account->isConfigured())
                return {nullptr, missingAccountError(info), reopen};
            // The draft is filed under the head branch that was submitted. If the form opened for
            // "a" and the user changed it to "b", a later command for "b" finds the draft and one
            // for "a" gets a new form.
            return {std::make_shared<VLServiceCreatePullRequestAction>(serviceRepository, account, info),
                    nullptr, reopen, keptCreateDraftKey(repositoryKey, info.branchRefName)};
        });
}

// updateInfo carries the typed values when a form is given back; the menu passes none for a new
// one.
void VLServicePullRequestController::editPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QWidget* sender)
{
    const QString kept = draftKey("edit", pullRequest.get());
    if (reopenKeptDraft(kept, sender))
        return;
    using Dialogue = VLServicesPullRequestViewController;
    // The dialogue type has to be named, since the compiler cannot deduce it from lambdas passed
    // as std::function parameters.
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(pullRequest, repository, updateInfo); },
        [this, pullRequest, repository, kept](Dialogue& dialogue, const auto& account,
                                              QWidget*) -> Submission {
            VLServicePullRequestUpdateInfo info = dialogue.servicePullRequestUpdateInfo();
            // Done before the info is copied into the action and the reopen step, so a form given
            // back shows the title that was sent.
            addTitleADescriptionNeeds(info, *pullRequest);
            return {std::make_shared<VLServiceEditPullRequestAction>(pullRequest, account, info), nullptr,
                    [this, pullRequest, repository, info](QWidget* target) {
                        editPullRequest(pullRequest, repository, info, target);
                    },
                    kept};
        });
}

void VLServicePullRequestController::editPullRequestDescription(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QWidget* sender)
{
    // Uses its own key although the action is the same as for editPullRequest, so a kept
    // description does not turn up in the larger form or the other way round.
    const QString kept = draftKey("description", pullRequest.get());
    if (reopenKeptDraft(kept, sender))
        return;
    using Dialogue = VLServicesPullRequestEditDescriptionViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(pullRequest, updateInfo); },
        [this, pullRequest, kept](Dialogue& dialogue, const auto& account, QWidget*) -> Submission {
            VLServicePullRequestUpdateInfo info = dialogue.servicePullRequestUpdateInfo();
            addTitleADescriptionNeeds(info, *pullRequest);
            return {std::make_shared<VLServiceEditPullRequestAction>(pullRequest, account, info), nullptr,
                    [this, pullRequest, info](QWidget* target) {
                        editPullRequestDescription(pullRequest, info, target);
                    },
                    kept};
        });
}

void VLServicePullRequestController::createPullRequestComment(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    const QString kept = draftKey("comment", pullRequest.get());
    if (reopenKeptDraft(kept, sender))
        return;
    using Dialogue = VLServicesPullRequestCommentViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(pullRequest, nullptr, bodyText); },
        [this, pullRequest, kept](Dialogue& dialogue, const auto&, QWidget*) -> Submission {
            // On behalf of the account chosen in the dialogue.
            const auto account = dialogue.selectedAccount();
            if (!account || account->isMarkedForDeletion())
                return {};
            const QString body = dialogue.bodyText();
            const qsizetype before = commentsReading(*pullRequest, body);
            return {std::make_shared<VLServiceCreatePullRequestCommentAction>(pullRequest, account, body),
                    nullptr,
                    [this, pullRequest, body](QWidget* target) {
                        createPullRequestComment(pullRequest, body, target);
                    },
                    kept,
                    [pullRequest, body, before] { return commentsReading(*pullRequest, body) > before; }};
        });
}

void VLServicePullRequestController::editPullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    // Keyed by the comment rather than the pull request, so unfinished edits of two comments in
    // one conversation do not overwrite each other. A null comment gives an empty key and returns
    // on the next line.
    const QString kept = draftKey("edit comment", comment.get());
    if (!comment || reopenKeptDraft(kept, sender))
        return;
    using Dialogue = VLServicesPullRequestCommentViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(pullRequest, comment, bodyText); },
        [this, comment, pullRequest, kept](Dialogue& dialogue, const auto& account, QWidget*) -> Submission {
            // No isDone test goes with an edit: sending the same text to the same comment again
            // adds no second comment, so a kept form can simply be given back.
            const QString body = dialogue.bodyText();
            return {
                std::make_shared<VLServiceEditPullRequestCommentAction>(comment, pullRequest, account, body),
                nullptr,
                [this, comment, pullRequest, body](QWidget* target) {
                    editPullRequestComment(comment, pullRequest, body, target);
                },
                kept};
        });
}

void VLServicePullRequestController::replyToPullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const QString& bodyText, QWidget* sender)
{
    const QString kept = draftKey("reply", comment.get());
    if (!comment || reopenKeptDraft(kept, sender))
        return;
    using Dialogue = VLServicesPullRequestCommentViewController;
    // The comment goes in the dialogue's fourth argument and null in the third, where
    // editPullRequestComment passes the comment it changes. Swapping them would turn the reply
    // into an edit.
    presentForPullRequest<Dialogue>(
        pullRequest, sender,
        [&] { return std::make_unique<Dialogue>(pullRequest, nullptr, bodyText, comment); },
        [this, comment, pullRequest, kept](Dialogue& dialogue, const auto&, QWidget*) -> Submission {
            // On behalf of the account chosen in the dialogue.
            const auto account = dialogue.selectedAccount();
            if (!account || account->isMarkedForDeletion())
                return {};
            const QString body = dialogue.bodyText();
            // The same before-and-after count as for a new comment, since a reply sent twice would
            // also appear twice.
            const qsizetype before = commentsReading(*pullRequest, body);
            return {std::make_shared<VLServiceReplyToPullRequestCommentAction>(comment, pullRequest, account,
                                                                               body),
                    nullptr,
                    [this, comment, pullRequest, body](QWidget* target) {
                        replyToPullRequestComment(comment, pullRequest, body, target);
                    },
                    kept,
                    [pullRequest, body, before] { return commentsReading(*pullRequest, body) > before; }};
        });
}

void VLServicePullRequestController::deletePullRequestComment(
    const std::shared_ptr<VLServicePullRequestComment>& comment,
    const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender)
{
    // presentForPullRequest checks only the pull request, and the factory below dereferences the
    // comment, so a null one has to be stopped here.
    if (!comment)
        return;
    using Dialogue = VLServicesDeletePullRequestCommentViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(*comment); },
        [comment, pullRequest](Dialogue&, const auto& account, QWidget*) -> Submission {
            // There is no typed text to lose, so the submission holds just the action and a
            // failure shows just the alert.
            return {std::make_shared<VLServiceDeletePullRequestCommentAction>(comment, pullRequest, account)};
        });
}

void VLServicePullRequestController::mergePullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository, QWidget* sender)
{
    using Dialogue = VLServicePullRequestMergeViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(pullRequest); },
        [pullRequest, repository](Dialogue& dialogue, const auto& account, QWidget*) -> Submission {
            // The choices are stored at submission, before the merge runs, so they are remembered
            // even when the service refuses it. Cancelling the sheet stores nothing.
            UserDefaults& defaults = UserDefaults::standardUserDefaults();
            defaults.setValue(QString::fromLatin1(VLUserDefaultsPullRequestRemoveBranchAfterMerge),
                              dialogue.removesBranchAfterMerge());
            // An empty key means the dialogue names no place for the merge type, so that choice
            // applies to this merge alone.
            if (!dialogue.mergeOptionDefaultsKey().isEmpty())
                defaults.setValue(dialogue.mergeOptionDefaultsKey(), qint64(dialogue.mergeType()));
            VLServicePullRequestMergeOptions options;
            options.mergeType = dialogue.mergeType();
            options.deletesBranchAfterMerge = dialogue.removesBranchAfterMerge();
            auto action = std::make_shared<VLServiceMergePullRequestAction>(pullRequest, account, repository);
            // The options must be set before the action is returned, because presentThenPerform
            // hands it to the manager right away.
            action->setMergeOptions(options);
            return {action};
        });
}

void VLServicePullRequestController::closePullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, QWidget* sender)
{
    using Dialogue = VLServicePullRequestCloseViewController;
    presentForPullRequest<Dialogue>(
        pullRequest, sender, [&] { return std::make_unique<Dialogue>(*pullRequest); },
        [pullRequest](Dialogue&, const auto& account, QWidget*) -> Submission {
            // The sheet is a plain confirmation, so nothing is read from it and nothing is kept
            // after a failure.
            return {std::make_shared<VLServiceClosePullRequestAction>(pullRequest, account)};
        });
}

void VLServicePullRequestController::fetchForkDataForPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const std::shared_ptr<VLGitRepository>& repository,
    QWidget* sender)
{
    // The fetch writes into a clone, so it needs one besides the account. This overload reports a
    // failure in an alert; the other leaves that to its caller.
    const auto account = accountOf(pullRequest);
    if (!account || !repository)
        return;
    perform(std::make_shared<VLServiceFetchPullRequestForkDataAction>(pullRequest, account, repository),
            windowForSender(sender));
}

void VLServicePullRequestController::fetchForkDataForPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository,
    std::function<void(const ErrorPtr&)> completionHandler)
{
    // The handler receives the action's error, null on success, and no alert is shown here. It is
    // not called when the account or the clone is missing, nor after the controller has gone, so a
    // caller must not depend on it for cleaning up.
    const auto account = accountOf(pullRequest);
    if (!account || !repository)
        return;
    m_actionManager->performAction(
        std::make_shared<VLServiceFetchPullRequestForkDataAction>(pullRequest, account, repository),
        [lifetime = std::weak_ptr<int>(m_lifetime),
         completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (!lifetime.expired() && completionHandler)
                completionHandler(error);
        });
}

// Runs an action the user typed nothing for, so there is no form or draft to handle. The optional
// follow-up runs whether or not the action succeeded.
void VLServicePullRequestController::performReload(const std::shared_ptr<VLAction>& action, std::function<void()> then)
{
    m_actionManager->performAction(action, [this, lifetime = std::weak_ptr<int>(m_lifetime),
                                            then = std::move(then)](const ErrorPtr& error) {
        if (lifetime.expired())
            return;
        // Authentication and connection errors raise no alert here. The domain is compared as
        // well, because the same code number can mean something else in another domain.
        const bool toldByAccount =
            error && error->domain() == QLatin1String(VLServiceErrorDomain) &&
            (error->code() == int(VLServiceErrorCode::VLServiceAuthenticationError) ||
             error->code() == int(VLServiceErrorCode::VLServiceURLConnectionError));
        if (error && !toldByAccount)
            presentError(error, windowForSender(nullptr), {});
        // Runs after a failure too: in reloadPullRequest a reset that failed must not keep the
        // reload from taking place.
        if (then)
            then();
    });
}

void VLServicePullRequestController::reloadPullRequestsForServiceRepository(
    const std::shared_ptr<VLServiceRepository>& serviceRepository)
{
    if (const auto account = accountOf(serviceRepository))
        performReload(std::make_shared<VLServiceReloadPullRequestsAction>(serviceRepository, account));
}

void VLServicePullRequestController::reloadPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    // Tested up front so that the computed information is not cleared when no reload could follow.
    if (!accountOf(pullRequest))
        return;
    // Cleared first, so the clone's statistics are computed anew for what the reload brings.
    resetComputedPullRequestInformation(pullRequest, [this, pullRequest] {
        // Looked up again because the account or the pull request may have gone while the reset
        // ran.
        if (const auto account = accountOf(pullRequest))
            performReload(std::make_shared<VLServiceReloadPullRequestAction>(pullRequest, account));
    });
}

void VLServicePullRequestController::updateMissingPullRequestInformation(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, const std::shared_ptr<VLGitRepository>& repository)
{
    // No account is asked for, unlike in the reloads; the action gets just the pull request and
    // the clone.
    if (!pullRequest || pullRequest->isDeleted() || !repository)
        return;
    // The manager has logged why nothing was computed.
    m_actionManager->performAction(
        std::make_shared<VLServiceUpdateMissingPullRequestInformationAction>(pullRequest, repository));
}

void VLServicePullRequestController::resetComputedPullRequestInformation(
    const std::shared_ptr<VLServicePullRequest>& pullRequest, std::function<void()> afterwards)
{
    // For a null or deleted pull request the follow-up is not run either.
    if (!pullRequest || pullRequest->isDeleted())
        return;
    performReload(std::make_shared<VLServiceResetComputedPullRequestInformationAction>(pullRequest),
                  std::move(afterwards));
}

// Appends the commands to the menu and then a submenu for the latest comments. Items are enabled
// by the state at this moment, while the commands check the account again when chosen, since the
// menu may stay open as things change.
void VLServicePullRequestController::addPullRequestCommandsToMenu(
    QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLGitRepository>& repository, QWidget* sender)
{
    const auto account = accountOf(pullRequest);
    // A write with a token the service refused, or to a service out of reach, would only fail.
    const bool writes = VLPullRequestsActionValidator::isConfiguredAccount(account);
    // The menu can outlive the widget it was opened from. A cleared pointer reaches the commands
    // as null, and windowForSender then takes the active window.
    QPointer<QWidget> source(sender);
    // The references captured here are used only while this method runs; the command itself is
    // moved into the connection. The menu is the connection's context, so the command and the pull
    // request it holds are released with the menu.
    const auto add = [&](QMenu& into, const QString& title, std::function<void()> command, bool enabled) {
        QAction* item = into.addAction(title);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, &into, [command = std::move(command)] { command(); });
    };
    // The services merge and close only an open pull request, and merge no draft.
    const bool open = pullRequest && pullRequest->state() == VLServicePullRequestState::Open;
    // The test of open also guards the draft test, because open is false for a null pull request.
    add(
        menu, QObject::tr("Merge…"),
        [this, pullRequest, repository, source] { mergePullRequest(pullRequest, repository, source); },
        writes && open && !pullRequest->isDraft());
    add(
        menu, QObject::tr("Close…"), [this, pullRequest, source] { closePullRequest(pullRequest, source); },
        writes && open);
    // Does not depend on the state, so a closed or merged pull request can still be edited.
    add(
        menu, QObject::tr("Edit…"),
        [this, pullRequest, repository, source] {
            editPullRequest(pullRequest, repository, std::nullopt, source);
        },
        writes);
    // Only the author's, as the description's own Edit and Edit Pull Request offer it.
    add(
        menu, QObject::tr("Edit Description…"),
        [this, pullRequest, source] { editPullRequestDescription(pullRequest, std::nullopt, source); },
        writes && pullRequest && VLPullRequestsActionValidator::isConfiguredAccount(pullRequest->user()));
    add(
        menu, QObject::tr("Add Comment…"),
        [this, pullRequest, source] { createPullRequestComment(pullRequest, {}, source); }, writes);
    // The two reloads need just an account, so they stay enabled when writes is false.
    add(
        menu, QObject::tr("Reload"), [this, pullRequest] { reloadPullRequest(pullRequest); },
        account != nullptr);
    add(
        menu, QObject::tr("Reload All"),
        [this, pullRequest] {
            // Checked when chosen, as the pull request may have been deleted since the menu was
            // built.
            if (pullRequest && !pullRequest->isDeleted())
                reloadPullRequestsForServiceRepository(pullRequest->repository());
        },
        account != nullptr);
    auto comments =
        pullRequest ? pullRequest->allComments() : QList<std::shared_ptr<VLServicePullRequestComment>>();
    // Oldest first; comments of one moment in the order the service numbered them.
    const auto identifierBefore = [](const QString& a, const QString& b) {
        // Compares the numbers as text of different lengths: 99 is shorter and so comes before
        // 100, where plain text order would put 100 first. At equal length text order and number
        // order agree.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    };
    std::sort(comments.begin(), comments.end(), [&](const auto& a, const auto& b) {
        return a->createdAt() != b->createdAt() ? a->createdAt() < b->createdAt()
                                                : identifierBefore(a->identifier(), b->identifier());
    });
    // A null pull request has an empty list and leaves here, so the lines below may dereference
    // it. Of 14 comments the cut starts at index 4 and keeps the last ten, which are the newest
    // because the list was sorted first.
    if (comments.isEmpty())
        return;
    // A long conversation would fill the screen with submenus: the latest ones, the others are in
    // the conversation.
    if (comments.size() > MenuCommentCount)
        comments = comments.mid(comments.size() - MenuCommentCount);
    menu.addSeparator();
    // This is the repository on the service; the parameter named repository is the local clone.
    const auto repository2 = pullRequest->repository();
    const auto service = repository2 ? repository2->service() : nullptr;
    // Where the service type takes no replies the Reply item is left out rather than disabled.
    const bool replies = service && VLServicePullRequestWriteOperation::serviceTypeWrites(
                                        service->type(), VLServicePullRequestWriteVerb::ReplyToComment);
    for (const auto& comment : std::as_const(comments)) {
        // Both texts go into the title in one arg call, so a "%2" inside a user name is kept as
        // text and not replaced by the comment.
        const auto author = comment->user();
        // The author's name and the comment's words as text: an '&' in them marks no shortcut.
        QMenu* submenu = menu.addMenu(KDMenuItemTitle(QObject::tr("%1: %2").arg(
            author ? author->username() : QObject::tr("Unknown author"), firstLine(comment->body()))));
        if (replies)
            add(
                *submenu, QObject::tr("Reply…"),
                [this, comment, pullRequest, source] {
                    replyToPullRequestComment(comment, pullRequest, {}, source);
                },
                writes);
        add(
            *submenu, QObject::tr("Edit…"),
            [this, comment, pullRequest, source] {
                editPullRequestComment(comment, pullRequest, {}, source);
            },
            writes);
        add(
            *submenu, QObject::tr("Delete…"),
            [this, comment, pullRequest, source] { deletePullRequestComment(comment, pullRequest, source); },
            writes);
    }
}
