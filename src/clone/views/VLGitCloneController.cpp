/*
 * Turns requests to clone into actions run by the shared action manager, and reports how each
 * ended. Requests that need input go through showDialogue, which owns the single open dialogue and
 * calls performClone or performServiceClone on submit; those read the dialogue and build a Git or
 * SVN action. Quick clones, and restarts into a free folder, skip the dialogue and join the same
 * path at performCloneAction, whose completion shows the error or posts the notification. The one
 * piece of state kept between calls is the dialogue's window controller, and a dialogue must be
 * read before that is released.
 */
#include "VLGitCloneController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLCloneDestinationInputValidator.h"
#include "VLCloneDirectoryManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitCancelCloneActivitiesAction.h"
#include "VLGitClearCloneActivitiesAction.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneDialogueViewController.h"
#include "VLGitCloneManager.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloneSVNRepositoryAction.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitRemoteURL.h"
#include "VLGitRemoveCloneActivitiesAction.h"
#include "VLSecretRedactor.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryRemoteConnection.h"
#include "VLServicesCloneRepositoryViewController.h"
#include "VLServicesCloneSVNRepositoryViewController.h"
#include "VLUserNotificationController.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// git's reason for a failed clone seldom says which clone failed, and several may run at once.
ErrorPtr errorNamingClone(const ErrorPtr& error, const QUrl& remoteURL, const QUrl& destinationURL)
{
    // A cancellation goes back as it came, since nobody will read a text that names the clone.
    if (VLAppErrors::isAppErrorDomain(*error) &&
        error->code() == int(VLApplicationErrorCode::VLApplicationCancellationError))
        return error;
    // The copy carries over whatever else the error holds; below, just the failure reason and the
    // description are written.
    QVariantMap userInfo = error->userInfo();
    // Removing the user info keeps a user name or password in the URL out of the message, and a
    // local remote reads as a plain path. Both values go in through one arg call, so a "%2" in the
    // URL's percent-encoding is not taken for the second marker.
    QString clone = QApplication::translate("VLGitCloneController", "Cloning “%1” into “%2” failed.")
                        .arg(remoteURL.toDisplayString(QUrl::RemoveUserInfo | QUrl::PreferLocalFile),
                             QDir::toNativeSeparators(destinationURL.toLocalFile()));
    // A clone that failed part way (a submodule's, say) keeps what it cloned: the user must not
    // take the folder for empty, nor look for the repository elsewhere.
    if (QFileInfo::exists(QDir(destinationURL.toLocalFile()).filePath(QStringLiteral(".git"))))
        clone += QLatin1Char(' ') + QApplication::translate("VLGitCloneController",
                                                            "What was cloned stays there and in the "
                                                            "repositories list.");
    const QString reason = error->localizedFailureReason();
    // The clone's sentence comes first and git's reason follows after a space. With no reason the
    // sentence stands alone, without a trailing space.
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    reason.isEmpty() ? clone : clone + QLatin1Char(' ') + reason);
    // The description is written out from the old error, so the headline stays the same while the
    // failure reason changes.
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), error->localizedDescription());
    return Error::make(error->domain(), error->code(), userInfo);
}

} // namespace

// Created at the first call and never deleted, so no destructor of it runs during static teardown,
// when the application object may already be gone.
VLGitCloneController& VLGitCloneController::sharedController()
{
    static VLGitCloneController* controller = new VLGitCloneController;
    return *controller;
}

void VLGitCloneController::cloneGitRepository(QWidget* window)
{
    // The static_cast in the handler holds because showDialogue hands back the very dialogue it
    // was given. The same goes for the other callers of showDialogue, so a handler must cast to
    // the type its own caller created, or to a base of it.
    showDialogue(
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::Git),
        window, [this](VLDialogueViewController& dialogue, QWidget* parent) {
            performClone(static_cast<VLGitCloneDialogueViewController&>(dialogue), parent);
        });
}

void VLGitCloneController::cloneSVNRepository(QWidget* window)
{
    // Only the kind differs from the Git case; performClone reads it back from the dialogue to
    // choose the SVN action.
    showDialogue(
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::SVN),
        window, [this](VLDialogueViewController& dialogue, QWidget* parent) {
            performClone(static_cast<VLGitCloneDialogueViewController&>(dialogue), parent);
        });
}

void VLGitCloneController::cloneRepositoryAtURL(const QString& remoteURLString, QWidget* window,
                                                std::optional<bool> usesLFSClone)
{
    // Pasted or dropped text often has spaces or a line break around it, which would otherwise
    // count as part of the URL.
    const VLGitRemoteURL url(remoteURLString.trimmed());
    if (!url.isValid()) {
        QApplication::beep();
        return;
    }
    // A repository of a hosting-service account opens its own dialogue, with its URLs and account.
    ErrorPtr error;
    auto& context = *ManagedObjectContext::mainContext();
    // SSH addresses are looked up by their string, all others by their normalized URL. When no
    // repository is found, the plain Git dialogue below takes over.
    const auto serviceRepository =
        url.isSSHProtocol()
            ? VLServiceRepository::fetchServiceRepositoryForSSHURLString(url.URLString(), context, &error)
            : VLServiceRepository::fetchServiceRepositoryForCloneURL(url.normalizedURL(), context, &error);
    if (serviceRepository) {
        cloneServiceRepository(serviceRepository, window, usesLFSClone);
        return;
    }
    auto dialogue =
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::Git);
    // The dialogue is filled in before it is shown; the setter also passes the URL on to the
    // destination row.
    dialogue->setRemoteURLString(url.URLString());
    if (usesLFSClone)
        dialogue->setUsesLFSClone(*usesLFSClone);
    showDialogue(std::move(dialogue), window, [this](VLDialogueViewController& shown, QWidget* parent) {
        performClone(static_cast<VLGitCloneDialogueViewController&>(shown), parent);
    });
}

// The LFS choice matters for Git repositories only; for a Subversion one it is dropped.
void VLGitCloneController::cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                                  QWidget* window, std::optional<bool> usesLFSClone)
{
    VL_PARAMETER_ASSERT(repository, "serviceRepository");
    std::unique_ptr<VLServicesCloneDialogueViewController> dialogue;
    if (repository->SCMType() == VLServiceRepositorySCMType::Subversion) {
        dialogue = std::make_unique<VLServicesCloneSVNRepositoryViewController>(repository);
    } else {
        // Held by its own type first, because the LFS setter is called on it before it moves into
        // the base pointer.
        auto git = std::make_unique<VLServicesCloneRepositoryViewController>(repository);
        if (usesLFSClone)
            git->setUsesLFSClone(*usesLFSClone);
        dialogue = std::move(git);
    }
    showDialogue(std::move(dialogue), window, [this](VLDialogueViewController& shown, QWidget* parent) {
        performServiceClone(static_cast<VLServicesCloneDialogueViewController&>(shown), parent);
    });
}

void VLGitCloneController::quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository,
                                                       QWidget* window)
{
    VL_PARAMETER_ASSERT(repository, "serviceRepository");
    // No error is asked for: a missing connection is not reported but answered with the dialogue,
    // where the user can choose one.
    const auto connection = VLServiceRepositoryRemoteConnection::defaultRemoteConnectionForServiceRepository(
        *repository, nullptr);
    const QUrl destination =
        VLCloneDirectoryManager().defaultCloneDirectoryURLForRepositoryWithName(repository->name());
    // Both values are needed to clone unasked. If either is missing, the full dialogue opens and
    // nothing has been started yet.
    if (!connection || destination.isEmpty()) {
        cloneServiceRepository(repository, window);
        return;
    }
    // Always a Git clone, whatever the repository's kind; the action checks the folder first.
    performCloneAction(std::make_shared<VLGitCloneRepositoryAction>(
                           connection, destination,
                           QVariantMap{{QLatin1String(VLGitCloneRepositoryOptionInitializeSubmodules), true},
                                       {QLatin1String(VLGitCloneRepositoryOptionUseLFSClone),
                                        VLGitGlobalConfigManager::sharedManager().filtersLFSFiles()}}),
                       window);
}

void VLGitCloneController::cancelCloneWithUUID(const QString& uuid) const
{
    VLGitCloneManager().cancelCloneWithUUID(uuid);
}

// The cast yields null while a service dialogue is up, just as serviceDialogueViewController does
// for the plain one, so at most one of the two returns a dialogue.
VLGitCloneDialogueViewController* VLGitCloneController::dialogueViewController() const
{
    return m_dialogueWindowController ? qobject_cast<VLGitCloneDialogueViewController*>(
                                            m_dialogueWindowController->dialogueViewController())
                                      : nullptr;
}

VLServicesCloneDialogueViewController* VLGitCloneController::serviceDialogueViewController() const
{
    return m_dialogueWindowController ? qobject_cast<VLServicesCloneDialogueViewController*>(
                                            m_dialogueWindowController->dialogueViewController())
                                      : nullptr;
}

// Takes ownership of the dialogue and runs it as a sheet, or modally without a window. The handler
// is called for a submitted dialogue only, with the dialogue still alive; a dismissed one is
// simply released.
void VLGitCloneController::showDialogue(std::unique_ptr<VLDialogueViewController> dialogue, QWidget* window,
                                        std::function<void(VLDialogueViewController&, QWidget*)> submitted)
{
    // One clone dialogue at a time: a second request brings nothing new up over the first. A sheet
    // whose window went without ending it is no longer in the way.
    if (m_dialogueWindowController) {
        // Returning here destroys the new dialogue with its unique_ptr, and its handler never
        // runs.
        if (const QWidget* shown = m_dialogueWindowController->window(); shown && shown->isVisible())
            return;
        m_dialogueWindowController.reset();
    }
    // Taken before the move empties the unique_ptr. It stays good while the window controller
    // lives, and later tells this dialogue from a successor.
    auto* shown = dialogue.get();
    m_dialogueWindowController = VLDialogueWindowController::dialogueWithViewController(std::move(dialogue));
    // The window may be destroyed while the sheet is up or a clone runs. The guarded pointer then
    // turns null, and errors are presented without a parent.
    const QPointer<QWidget> parent(window);
    const auto completion = [this, shown, parent, submitted = std::move(submitted)](int response) {
        if (response == VLDialogueWindowController::Submitted)
            submitted(*shown, parent);
        // After the sheet's own completion has returned: the dialogue is still in use until then.
        MainQueue::async([this, shown] {
            // Another dialogue may have taken the member's place before this queued call runs.
            // Comparing the addresses keeps the call from closing that one.
            if (m_dialogueWindowController && m_dialogueWindowController->dialogueViewController() == shown)
                m_dialogueWindowController.reset();
        });
    };
    // A sheet returns at once and calls the completion later, whereas runModal blocks until the
    // user answers. Both end in the same completion, so submitting and releasing work alike.
    if (window)
        m_dialogueWindowController->beginSheetModalForWindow(window, completion);
    else
        completion(m_dialogueWindowController->runModal());
}

// Reads all it needs from the dialogue at once, because the dialogue is released soon after this
// returns while the clone goes on. Without a connection or a destination it does nothing.
void VLGitCloneController::performClone(VLGitCloneDialogueViewController& dialogue, QWidget* window)
{
    const auto connection = dialogue.remoteConnection();
    const QUrl destination = dialogue.destinationURL();
    if (!connection || destination.isEmpty())
        return;
    // The folder chosen is offered again by the next dialogue's Choose… menu.
    VLCloneDirectoryManager().addRecentCloneDirectoryURL(
        QUrl::fromLocalFile(QFileInfo(destination.toLocalFile()).absolutePath()));
    // The pointer to the Git action type holds the SVN action as well, so performCloneAction
    // serves both.
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (dialogue.kind() == VLGitCloneDialogueViewController::Kind::SVN)
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, dialogue.options());
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, dialogue.options());
    performCloneAction(action, window);
}

// The counterpart of performClone for a hosting-service dialogue, which tells its kind through
// isSVN(). A change to how a submitted dialogue is handled probably belongs in both.
void VLGitCloneController::performServiceClone(VLServicesCloneDialogueViewController& dialogue,
                                               QWidget* window)
{
    const auto connection = dialogue.remoteConnection();
    const QUrl destination = dialogue.destinationURL();
    if (!connection || destination.isEmpty())
        return;
    // The parent folder is recorded, not the clone's own: for a destination of /work/app it is
    // /work, where the next clone can go beside this one.
    VLCloneDirectoryManager().addRecentCloneDirectoryURL(
        QUrl::fromLocalFile(QFileInfo(destination.toLocalFile()).absolutePath()));
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (dialogue.isSVN())
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, dialogue.options());
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, dialogue.options());
    performCloneAction(action, window);
}

// The common end of every clone started here, with or without a dialogue. The action must have a
// remote connection, which is read without a check.
void VLGitCloneController::performCloneAction(const std::shared_ptr<VLGitCloneRepositoryAction>& action,
                                              QWidget* window) const
{
    // These values are copied out now because the completion holds the action weakly: it must not
    // keep alive the action it belongs to, and can still report if that is gone.
    const QString remoteURL = action->remoteConnection()->remoteURL;
    const QString promptSession = action->remoteConnection()->promptSessionIdentifier;
    const QUrl destination = action->destinationURL();
    const std::weak_ptr<VLGitCloneRepositoryAction> weakAction = action;
    VLActionManager::sharedManager().performAction(
        action, [remoteURL, promptSession, destination, weakAction,
                 parent = QPointer<QWidget>(window)](const ErrorPtr& error) {
            // What the user typed for the dialogue's check served this clone; it is no longer needed.
            if (!promptSession.isEmpty())
                VLAskpassPromptServer::sharedServer().forgetAnswersOfSession(promptSession);
            // A remote given as a plain path, such as /srv/app.git, has no scheme and becomes a
            // file URL; one with a scheme is used as it is.
            const QUrl remote = QUrl(remoteURL).isValid() && !QUrl(remoteURL).scheme().isEmpty()
                                    ? QUrl(remoteURL)
                                    : QUrl::fromLocalFile(remoteURL);
            if (error) {
                // The error controller keeps a cancellation to itself.
                const ErrorPtr named = errorNamingClone(error, remote, destination);
                // A null parent means that there was no window or that it closed during the clone;
                // the error is still presented, on its own.
                if (parent)
                    VLErrorController::sharedController().presentError(named, parent);
                else
                    VLErrorController::sharedController().presentError(named);
                // A failed or cancelled clone ends here, so the finished notification is never
                // posted for it.
                return;
            }
            // The clone's activity keeps git's warnings, which the notification passes on.
            const auto cloned = weakAction.lock();
            // The lookup goes by the identifier the action shares with its activity. If the action
            // has gone or no activity is found, the notification is posted with no warnings.
            const auto activity = cloned ? VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(
                                               cloned->cloneIdentifier())
                                         : nullptr;
            // Git's messages can quote a remote URL with its credentials, so the text passes
            // through the redactor before it is shown outside the application's windows.
            VLUserNotificationController::sharedController().postCloneFinishedUserNotificationRemoteURL(
                remote, destination,
                activity ? VLSecretRedactor::redactedString(activity->errorMessage()) : QString());
        });
}

void VLGitCloneController::cancelCloneActivities(
    const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const
{
    // No completion is given, so this controller shows nothing about the outcome; the same holds
    // for removing and clearing.
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitCancelCloneActivitiesAction>(activities));
}

void VLGitCloneController::removeCloneActivities(
    const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const
{
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitRemoveCloneActivitiesAction>(activities));
}

void VLGitCloneController::clearFinishedCloneActivities() const
{
    // Unlike the two commands above, this one passes no list: the action itself picks the
    // activities to clear.
    VLActionManager::sharedManager().performAction(std::make_shared<VLGitClearCloneActivitiesAction>());
}

// Rebuilds connection and options from the activity's record, then takes one of three ways. A Git
// clone with a free destination runs at once, after the old activity is removed; one with a taken
// destination opens a dialogue for the remote; an SVN clone opens the SVN dialogue. The activity
// is removed in the first case only.
void VLGitCloneController::restartCloneActivity(const std::shared_ptr<VLGitCloneActivity>& activity,
                                                QWidget* window)
{
    // An activity still running is left alone, since a second clone would aim at the folder the
    // first is filling.
    if (!activity || activity->isActive())
        return;
    // Through the account or service the clone went through, so that their credentials answer git.
    // The stored URL may have lost its user name to the secret rule (no URL parser reads the
    // placeholder): it goes, and the account's name comes back, or git asks for one.
    QString remoteURL = activity->remoteURLString();
    // The match spans from "://" to "@", so the placeholder goes only where it is the whole user
    // part. What is left is the scheme followed directly by the host, which parses again.
    remoteURL.replace(QStringLiteral("://") + QLatin1String(VLRedactedText) + QLatin1Char('@'), QStringLiteral("://"));
    std::shared_ptr<VLGitRemoteConnection> connection;
    // The account is preferred because it can supply a user name as well; the service alone gives
    // its type and identifier, and with neither the bare URL has to do.
    if (const auto account = activity->serviceAccount()) {
        // The user name depends on the protocol, as an account has one default for HTTP and
        // another for SSH. Other URLs stay as they are.
        VLGitRemoteURL url(remoteURL);
        if (url.isHTTPProtocol())
            url.setUsername(account->defaultHTTPUsername());
        else if (url.isSSHProtocol())
            url.setUsername(account->defaultSSHUsername());
        connection = VLGitRemoteConnection::remoteConnectionWithServiceAccount(url.URLString(), *account);
    } else if (const auto service = activity->service())
        connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL, quint64(service->type()),
                                                                          service->uuid());
    else
        connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL);
    // None of the calls above is told the activity's kind, so it is set here. This must come
    // before the isSVNSCMType() checks below, which decide between cloning directly and opening a
    // dialogue.
    if (activity->scmType() == qint64(VLGitRemoteSCMType::SVN))
        connection->scmType = VLGitRemoteSCMType::SVN;
    // Both flags are written even when false, so the restart repeats the first clone's choices.
    // The dialogue's options() instead leaves out a box that is not ticked.
    const QVariantMap options{
        {QLatin1String(VLGitCloneRepositoryOptionInitializeSubmodules), activity->initializesSubmodules()},
        {QLatin1String(VLGitCloneRepositoryOptionUseLFSClone), activity->usesLFSClone()}};
    const QUrl destination = activity->destinationURL();
    VLCloneDestinationInputValidator destinationValidator;
    destinationValidator.destinationURL = destination;
    // Only the yes or no counts here: a refusal is answered with a dialogue, so no reason is asked
    // for.
    const bool isDestinationFree = destinationValidator.validate(nullptr);
    // The record keeps no Subversion layout, and git-svn without one takes the whole repository as one
    // branch, every branch and tag a folder in it: an SVN clone is restarted through its sheet.
    if (!isDestinationFree || connection->isSVNSCMType()) {
        if (!connection->isSVNSCMType()) {
            // This looks the URL up again, so a known service repository gets its own dialogue.
            // The old destination is not passed on, as it has just been refused.
            cloneRepositoryAtURL(remoteURL, window, activity->usesLFSClone());
            return;
        }
        auto dialogue =
            std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::SVN);
        dialogue->setRemoteURLString(remoteURL);
        // A free destination is offered again; a taken one is left out, so the user does not start
        // from a folder that cannot be used.
        if (isDestinationFree)
            dialogue->setDestinationURL(destination);
        showDialogue(std::move(dialogue), window, [this](VLDialogueViewController& shown, QWidget* parent) {
            performClone(static_cast<VLGitCloneDialogueViewController&>(shown), parent);
        });
        return;
    }
    // Built before the removal from values already read, so the completion below no longer needs
    // the activity.
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (connection->isSVNSCMType())
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, options);
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, options);
    // The old activity goes first: its removal takes what it names, which the new clone then makes anew.
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitRemoveCloneActivitiesAction>(
            QList<std::shared_ptr<VLGitCloneActivity>>{activity}),
        [this, action, parent = QPointer<QWidget>(window)](const ErrorPtr& error) {
            // If the removal fails, its error is shown and the clone is not started, as the old
            // activity and what it names may still be there.
            if (error && parent)
                VLErrorController::sharedController().presentError(error, parent);
            else if (error)
                VLErrorController::sharedController().presentError(error);
            else
                performCloneAction(action, parent);
        });
}
