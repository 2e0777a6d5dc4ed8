/*
 * Turns a Git error into the dialogue that fits it. presentError logs the error, then tries the
 * special cases in order: errors passed over in silence, a missing git-svn, remote connection
 * problems, a locked index; what is left gets the general dialogue. A dialogue begun as a sheet is
 * held by beginSheet until its end has been handled, while one without a window runs modally
 * inside the call. The actions behind the buttons are handlers installed from outside and shared
 * by the controllers, so they are checked for presence before use.
 */
#include "VLGitErrorController.h"

#include "Assert.h"
#include "GitRunner.h"
#include "MainQueue.h"
#include "VLActiveRepositoryController.h"
#include "VLDialogueWindowController.h"
#include "VLGitBinary.h"
#include "VLGitBinaryController.h"
#include "VLGitBinaryManager.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLGitErrorViewController.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryValidator.h"
#include "VLLog.h"
#include "VLRepositoryWindow.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivPushCommand.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Holds the handler in a function-local static, built at the first call, so it can be installed
// before any controller exists. It is empty until then, and the returned reference serves both
// reading and replacing.
VLGitErrorController::RepositoryHandler& repositoryOpener()
{
    static VLGitErrorController::RepositoryHandler opener;
    return opener;
}

VLGitErrorController::RemoteHandler& remoteConnectionEditor()
{
    static VLGitErrorController::RemoteHandler editor;
    return editor;
}

VLGitErrorController::RemoteHandler& remotePushURLEditor()
{
    static VLGitErrorController::RemoteHandler editor;
    return editor;
}

VLGitErrorController::RefusalHandler& puller()
{
    static VLGitErrorController::RefusalHandler handler;
    return handler;
}

// A push refused because the remote branch has commits the branch lacks, whether not yet fetched
// ("fetch first") or fetched and diverged ("non-fast-forward"): pulling them is the answer.
bool isRefusalForCommitsFromElsewhere(const Error& error)
{
    const ErrorPtr underlying = error.underlyingError();
    // The refusal is recognised on the outer error, but the reason for it is read from the error
    // beneath, so both are needed.
    if (!error.is(QString::fromLatin1(VLGitErrorDomain), int(VLGitErrorCode::VLGitRemotePushRejectedError)) ||
        !underlying)
        return false;
    const QString rejection =
        underlying->userInfo().value(QString::fromLatin1(ZODivPushRejectionErrorKey)).toString();
    // Compared as whole strings: a rejection with another reason, such as one by a hook on the
    // server, gets no Pull button.
    return rejection == QLatin1String("fetch first") || rejection == QLatin1String("non-fast-forward");
}

// A pull the user's configuration lets only fast-forward (pull.ff=only), of a branch that moved on
// both here and there: the Pull sheet can rebase instead.
bool isPullThatMayOnlyFastForward(const Error& error)
{
    const ErrorPtr underlying = error.underlyingError();
    // The command's arguments are on the underlying error, git's message on the outer one. Testing
    // for “pull” keeps a failed fast-forward of another command, such as a merge, from being taken
    // for a pull.
    return underlying &&
           underlying->userInfo()
               .value(QString::fromLatin1(ZODivCommandArgumentsErrorKey))
               .toStringList()
               .contains(QLatin1String("pull")) &&
           ZODivErrorClassifier::reportsImpossibleFastForward(
               error.userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString());
}

VLGitErrorController::IndexLockRemover& indexLockRemover()
{
    static VLGitErrorController::IndexLockRemover remover;
    return remover;
}

QString tr(const char* text)
{
    return QApplication::translate("VLGitErrorController", text);
}

} // namespace

VLGitErrorController::VLGitErrorController(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitActionController(repository)
{
}

std::shared_ptr<VLGitErrorController>
VLGitErrorController::actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitErrorController>(repository);
}

std::shared_ptr<VLGitErrorController>
VLGitErrorController::sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // The controller belongs to the active repository found for the one passed in; nothing is
    // created here directly.
    VL_PARAMETER_ASSERT(repository, "repository");
    return VLActiveRepositoryController::sharedController()
        .activeRepositoryForRepository(repository)
        ->actionController<VLGitErrorController>();
}

void VLGitErrorController::setRepositoryOpener(RepositoryHandler opener)
{
    repositoryOpener() = std::move(opener);
}

void VLGitErrorController::setRemoteConnectionEditor(RemoteHandler editor)
{
    remoteConnectionEditor() = std::move(editor);
}

void VLGitErrorController::setRemotePushURLEditor(RemoteHandler editor)
{
    remotePushURLEditor() = std::move(editor);
}

void VLGitErrorController::setPuller(RefusalHandler handler)
{
    // Replaces the handler for later errors; an empty one withdraws the Pull button. A sheet
    // already open keeps the copy it took when it was presented.
    puller() = std::move(handler);
}

void VLGitErrorController::setIndexLockRemover(IndexLockRemover remover)
{
    indexLockRemover() = std::move(remover);
}

QWidget* VLGitErrorController::repositoryWindow() const
{
    return VLRepositoryWindowForRepository(repository());
}

bool VLGitErrorController::isGitRemoteConnectionError(const Error& error)
{
    using C = VLGitErrorCode;
    switch (C(error.code())) {
    case C::VLGitRemoteConnectionError:
    case C::VLGitRemoteAuthenticationError:
    case C::VLGitRemoteConnectionNotConfiguredError:
    case C::VLGitRemoteConnectionKeychainItemNotFoundError:
    case C::VLGitRemoteConnectionPrivateKeyNotConfiguredError:
    case C::VLGitRemoteConnectionPrivateKeyNotFoundError:
    case C::VLGitRemoteConnectionSSHAgentNotRunningError:
    case C::VLGitRemoteConnectionPrivateKeyNotLoadedError:
        return true;
    default:
        // Includes codes that match no enumerator, since the number is cast without a check.
        return false;
    }
}

void VLGitErrorController::presentError(const ErrorPtr& error)
{
    // Looked up at each call, so an error arriving after the window has closed takes the path
    // without a window.
    presentError(error, repositoryWindow());
}

void VLGitErrorController::presentError(const ErrorPtr& error, QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(error, "error");
    if (!error)
        return;
    // Logged before the cases are told apart, so the errors passed over in silence below still
    // leave a trace.
    VLLog::write(VLLog::Category::Default, error->debugDescription());
    if (VLGitErrors::isGitInvalidRepositoryError(*error) || VLGitErrors::isGitParseError(*error))
        return;
    if (VLGitErrors::isGitSVNInstallationError(*error)) {
        presentGitSVNInstallationError(error);
        return;
    }
    // A repository not found at the remote's URL is handled together with the connection errors,
    // because the remedy is again to edit the remote.
    if (isGitRemoteConnectionError(*error) || VLGitErrors::isGitRemoteRepositoryNotFoundError(*error)) {
        presentGitRemoteConnectionError(error, window);
        return;
    }
    // The lock dialogues are sheets and need a window; without one a locked index is shown by the
    // general dialogue.
    if (window && isIndexLockError(*error)) {
        // A git that still runs elsewhere is named even while one of Velto's own runs too: removing
        // its lock would let two gits write the index at once.
        if (const auto running = GitRunner::otherGitProcessIn(repositoryFolders())) {
            presentIndexLockOfRunningGitError(error, *running, window);
            return;
        }
        // When one of Velto's own commands may hold the lock, or no remover is installed, control
        // falls through to the general dialogue, which does not offer removal.
        if (isIndexLockStale()) {
            presentStaleIndexLockError(error, window);
            return;
        }
    }
    // The dialogue takes ownership of the view controller, so its buttons and names must be set
    // before it is moved.
    auto viewController = std::make_unique<VLGitErrorViewController>(error);
    if (window) {
        const auto repository = this->repository();
        // Copied so that the button offered and the action run later belong to the same handler,
        // even if setPuller is called while the sheet is open.
        const RefusalHandler pull = puller();
        const bool offersPull =
            repository && pull &&
            (isRefusalForCommitsFromElsewhere(*error) || isPullThatMayOnlyFastForward(*error));
        if (offersPull) {
            viewController->setShowsAlternateButton(true);
            viewController->setAlternateButtonTitle(tr("Pull…"));
        }
        // The sheet outlives this call, so its handler captures the repository and the error by
        // value.
        beginSheet(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
                   [offersPull, pull, repository, error](int response) {
                       if (offersPull && response == VLDialogueWindowController::Alternate)
                           pull(repository, error);
                   });
        return;
    }
    // With no window the user may not have this repository open, so the dialogue names it and
    // offers to open it instead of offering a pull.
    viewController->setSubmitButtonTitle(tr("Open Repository"));
    viewController->setShowsCancelButton(true);
    viewController->setCancelButtonTitle(tr("Ignore"));
    if (const auto repository = this->repository())
        viewController->setRepositoryName(repository->name());
    const auto dialogue = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    // runModal returns only after the dialogue has ended, so the local pointer is enough to keep
    // it alive and it is not added to the list of sheets.
    if (dialogue->runModal() == VLDialogueWindowController::Submitted)
        openRepository();
}

void VLGitErrorController::presentGitRemoteConnectionError(const ErrorPtr& error, QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(error, "error");
    const auto repository = this->repository();
    const QString remoteName =
        error->userInfo().value(QString::fromLatin1(VLGitRemoteNameErrorKey)).toString();
    // Null without a repository or without a remote name in the error; the dialogue then shows the
    // error with no button for editing.
    const auto remote = repository && !remoteName.isEmpty() ? repository->remoteForName(remoteName) : nullptr;
    // Nothing at the URL: the server answered, and only another URL helps; a push went to the
    // remote's push URL where it has one.
    const bool isNotFound = VLGitErrors::isGitRemoteRepositoryNotFoundError(*error);
    // Holds only for a push to a remote with a push URL of its own. If a fetch from the same
    // remote finds nothing, the flag is false and the ordinary URL is offered for editing.
    const bool isAtPushURL =
        isNotFound && remote && !remote->pushURL().isEmpty() &&
        error->userInfo().value(QString::fromLatin1(VLGitRemoteNotFoundByPushErrorKey)).toBool();
    // Editing an ordinary URL and editing connection settings share one handler; only the push URL
    // has its own.
    const RemoteHandler editor = isAtPushURL ? remotePushURLEditor() : remoteConnectionEditor();
    const bool offersEditing = remote && editor;

    auto viewController = std::make_unique<VLGitErrorViewController>(error);
    // The alternate button, not the cancel one: Escape must only close the dialogue.
    if (offersEditing) {
        viewController->setShowsAlternateButton(true);
        // A failed login gives “Edit Connection Settings”, a fetch that found no repository “Edit
        // Remote URL”, and a push that found none at a separate push URL “Edit Push URL”.
        viewController->setAlternateButtonTitle(isAtPushURL  ? tr("Edit Push URL")
                                                : isNotFound ? tr("Edit Remote URL")
                                                             : tr("Edit Connection Settings"));
    }
    const auto dialogue = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    if (window) {
        beginSheet(dialogue, window, [offersEditing, editor, remote](int response) {
            if (offersEditing && response == VLDialogueWindowController::Alternate)
                editor(remote);
        });
        return;
    }
    // No parent window tells the user which repository this is about, so the title does.
    if (repository && !repository->name().isEmpty())
        dialogue->window()->setWindowTitle(repository->name());
    if (dialogue->runModal() == VLDialogueWindowController::Alternate && offersEditing) {
        // The repository is opened first because there was no window for the editing to belong to.
        openRepository();
        editor(remote);
    }
}

void VLGitErrorController::presentUnopenedFolder(const QString& path, const ErrorPtr& lookupError,
                                                 QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    // No lookup error leaves mapped null, which counts below as “no repository”.
    const ErrorPtr mapped = lookupError ? VLGitErrors::appGitErrorWithZODivError(lookupError) : nullptr;
    QVariantMap userInfo = mapped ? mapped->userInfo() : QVariantMap();
    const bool isNoRepository = !mapped || VLGitErrors::isGitInvalidRepositoryError(*mapped);
    // A path ending in a slash has an empty file name: “/home/me/project” is titled “project”, but
    // “/home/me/project/” is shown whole.
    userInfo.insert(
        QString::fromLatin1(ErrorDescriptionKey),
        tr("Can't Open “%1”").arg(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName()));
    // The validator is asked only when git found no repository; a refusal for another reason keeps
    // git's own explanation.
    const auto damage = isNoRepository ? VLGitRepositoryValidator::repositoryDamage(path) : std::nullopt;
    // Git was not asked about a damaged repository: what was found stands for its words.
    if (damage)
        userInfo.insert(QString::fromLatin1(VLGitErrorMessageErrorKey), damage->finding);
    // Damage is the most specific reason and goes first. The last branch may read mapped
    // unchecked, because a null mapped has already made isNoRepository true.
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    damage           ? damage->reason
                    : isNoRepository ? tr("“%1” is not a Git repository, nor a folder inside one.").arg(path)
                                     : tr("Git refuses to open the repository at “%1”.\n\n%2")
                                           .arg(path, mapped->localizedFailureReason()));
    // Rebuilt under the generic code with the mapped error's details, of which the description and
    // the reason have been replaced.
    const ErrorPtr error = VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitGenericError, userInfo);
    VLLog::write(VLLog::Category::Default, error->debugDescription());
    auto viewController = std::make_unique<VLGitErrorViewController>(error);
    const auto dialogue = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    if (window) {
        beginSheet(dialogue, window, {});
        return;
    }
    dialogue->runModal();
}

void VLGitErrorController::presentGitSVNInstallationError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(error, "error");
    QMessageBox alert;
    alert.setIcon(QMessageBox::Information);
    alert.setText(tr("Git SVN Installation Error"));
    // Switching helps only when Velto runs another git than the system's; the system's own git
    // lacks git-svn until the distribution's package brings it.
    const VLGitBinaryPtr current = VLGitBinaryManager::sharedManager().defaultGitBinary();
    const bool offersSystemGit =
        VLGitBinary::isSystemGitBinaryInstalled() && !(current && current->isSystemGitBinary());
    QPushButton* useSystemGit = nullptr;
    if (offersSystemGit) {
        alert.setInformativeText(
            tr("In order to use git-svn, Velto has to use the system's Git binary (/usr/bin/git)."));
        useSystemGit = alert.addButton(tr("Use System Git Binary"), QMessageBox::AcceptRole);
    } else {
        QString text =
            tr("In order to use git-svn, you need to install the \u201cgit-svn\u201d package with "
               "your system's package manager, for example with \u201csudo apt install git-svn\u201d.");
        // Left out when the system's git is already in use, since installing the package is then
        // enough.
        if (!(current && current->isSystemGitBinary()))
            text += tr(
                "\n\nAfter the installation has finished, please configure Velto to use the system Git "
                "binary (/usr/bin/git). You can do so in Velto's Preferences on the \u201cGit Config\u201d "
                "tab.");
        alert.setInformativeText(text);
    }
    alert.addButton(tr("Cancel"), QMessageBox::RejectRole);
    alert.exec();
    // The null test matters when no switch was offered: without it, a null clicked button would
    // equal the null useSystemGit and change the git binary.
    if (useSystemGit && alert.clickedButton() == useSystemGit)
        VLGitBinaryController().setSystemGitBinaryAsDefault();
}

// Both folders are needed because a git may have been started in either, and they can lie apart,
// as with a linked working tree. URLs that are not local are dropped; without a repository the
// list is empty.
QStringList VLGitErrorController::repositoryFolders() const
{
    QStringList folders;
    if (const auto repository = this->repository())
        for (const QUrl& url : {repository->workingTreeDirectoryURL(), repository->gitDirectoryURL()})
            if (url.isLocalFile())
                folders.append(url.toLocalFile());
    return folders;
}

bool VLGitErrorController::isIndexLockError(const Error& error) const
{
    // Domain and code must both match, as a wrong match could lead to the offer to delete a lock
    // file.
    return repository() && error.domain() == QLatin1String(VLGitErrorDomain) &&
           error.code() == int(VLGitErrorCode::VLGitIndexLockError);
}

bool VLGitErrorController::isIndexLockStale() const
{
    const auto repository = this->repository();
    // Errs towards “not stale”: with no repository, no remover, no local folder or a Git directory
    // that is not local, nothing can be checked or removed.
    if (!repository || !indexLockRemover())
        return false;
    const QStringList folders = repositoryFolders();
    const QUrl gitDirectory = repository->gitDirectoryURL();
    // For a Git directory “/home/me/project/.git” the file asked about is
    // “/home/me/project/.git/index.lock”. The folders tell GitRunner which repository is meant.
    return !folders.isEmpty() && gitDirectory.isLocalFile() &&
           !GitRunner::mayHoldLockFile(gitDirectory.toLocalFile() + QStringLiteral("/index.lock"), folders);
}

void VLGitErrorController::presentStaleIndexLockError(const ErrorPtr& error, QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    // Works on a copy: the new error keeps the domain, the code and the other details, while the
    // reason and the suggestion are replaced.
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    tr("Another Git command is holding the lock file “.git/index.lock” of this repository, "
                       "so Git will not change it. Velto is not running any Git command in this repository "
                       "now: the lock was most likely left behind by a Git that was ended abruptly."));
    userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey),
                    tr("If no other program (a terminal, an editor) is working with Git in this repository, "
                       "remove the lock, then run the command again."));
    // A command that saw the lock and ran nothing has no words of git's: what was found stands there.
    if (!VLGitErrorAccessoryViewController::hasGitOutput(*error) &&
        !userInfo.contains(QString::fromLatin1(VLGitErrorMessageErrorKey)))
        userInfo.insert(QString::fromLatin1(VLGitErrorMessageErrorKey),
                        tr("%1/index.lock exists; no Git process runs in the repository.")
                            .arg(repository() ? repository()->gitDirectoryURL().toLocalFile() : QString()));
    auto viewController =
        std::make_unique<VLGitErrorViewController>(Error::make(error->domain(), error->code(), userInfo));
    viewController->setSubmitButtonTitle(tr("Remove Lock"));
    viewController->setShowsCancelButton(true);
    viewController->setCancelButtonTitle(tr("Close"));
    // The user may answer after this controller is gone, so the handlers hold it weakly. This
    // needs a controller owned by a shared_ptr; for one that is not, the weak pointer is empty and
    // the button removes nothing.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    beginSheet(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window,
               [weakSelf](int response) {
                   const auto self = std::static_pointer_cast<VLGitErrorController>(weakSelf.lock());
                   // The remover is tested again because it can be replaced while the sheet is
                   // open.
                   if (!self || response != VLDialogueWindowController::Submitted || !indexLockRemover())
                       return;
                   // The remover reports through a callback that may also come after the
                   // controller has gone, hence the second weak lock. A null error means the lock
                   // was removed and shows nothing; a failure goes through presentError like any
                   // other error, on the window the repository has by then.
                   indexLockRemover()(self->repository(), [weakSelf](const ErrorPtr& removalError) {
                       const auto self = std::static_pointer_cast<VLGitErrorController>(weakSelf.lock());
                       if (self && removalError)
                           self->presentError(removalError);
                   });
               });
}

void VLGitErrorController::presentIndexLockOfRunningGitError(const ErrorPtr& error,
                                                             const GitRunner::RunningProcess& running,
                                                             QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    tr("Another Git process seems to be running in this repository: “%1” (process %2) holds "
                       "the lock file “.git/index.lock”, and Git changes nothing while it does. Nothing was "
                       "changed.")
                        .arg(running.commandLine)
                        .arg(running.processId));
    userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey),
                    tr("Wait until that process has ended (a Velto that was stopped may have left it "
                       "running), then try again."));
    // No git ran: what was found stands where its words would.
    const QUrl gitDirectory = repository() ? repository()->gitDirectoryURL() : QUrl();
    // Replaces a message already there, unlike the sheet for a stale lock, which keeps git's words
    // where it has them.
    userInfo.insert(QString::fromLatin1(VLGitErrorMessageErrorKey),
                    tr("%1/index.lock exists; process %2 runs in the repository: %3")
                        .arg(gitDirectory.toLocalFile())
                        .arg(running.processId)
                        .arg(running.commandLine));
    auto viewController =
        std::make_unique<VLGitErrorViewController>(Error::make(error->domain(), error->code(), userInfo));
    // No buttons are set up and no handler is passed, since the sheet only informs.
    beginSheet(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)), window, {});
}

QList<VLDialogueWindowController*> VLGitErrorController::dialogueWindowControllers() const
{
    QList<VLDialogueWindowController*> dialogues;
    // The pointers are borrowed: each is valid until its sheet is released, which happens in a
    // later turn of the main queue.
    for (const auto& dialogue : m_dialogueWindowControllers)
        dialogues.append(dialogue.get());
    return dialogues;
}

void VLGitErrorController::beginSheet(const std::shared_ptr<VLDialogueWindowController>& dialogue,
                                      QWidget* window, std::function<void(int response)> completionHandler)
{
    // The callers drop their own pointers on return, so this entry is what keeps the dialogue
    // alive while its sheet is open.
    m_dialogueWindowControllers.push_back(dialogue);
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    // Serves only to find the entry again and is not dereferenced, so it may outlast the dialogue.
    VLDialogueWindowController* key = dialogue.get();
    dialogue->beginSheetModalForWindow(
        window,
        [weakSelf, key, completionHandler = std::move(completionHandler)](int response) {
            // Runs before the release is queued, so the dialogue is still held while the answer is
            // acted on, even if that begins another sheet. An empty handler is allowed.
            if (completionHandler)
                completionHandler(response);
            // Released after the sheet's own end has run, not from inside it.
            MainQueue::async([weakSelf, key] {
                if (const auto self = std::static_pointer_cast<VLGitErrorController>(weakSelf.lock()))
                    std::erase_if(self->m_dialogueWindowControllers,
                                  [key](const auto& dialogue) { return dialogue.get() == key; });
            });
        },
        KDSheetTurn::AfterEarlierReports);
}

void VLGitErrorController::openRepository() const
{
    // Does nothing without a repository or an installed opener; callers need not check first.
    if (const auto repository = this->repository(); repository && repositoryOpener())
        repositoryOpener()(repository);
}
