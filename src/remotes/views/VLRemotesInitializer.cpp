/*
 * Wires the remotes area into the application: install() registers handlers under action names,
 * and menu items reach them by sending such a name. A handler gets the repository and the sending
 * QAction, takes the remote, branch, list or URL from the sender, and passes the work to the
 * repository's command objects. The helpers for remotes and remote branches drop a command whose
 * sender yields no target, so those handlers can use theirs without a check. install() also sets
 * the follower of reloads, the report creator and the editors that the error controller opens.
 */
#include "VLRemotesInitializer.h"

#include "VLActionManager.h"
#include "VLAskpassPromptController.h"
#include "VLGitAction.h"
#include "VLGitErrorController.h"
#include "VLGitFetchOperation.h"
#include "VLGitPublishingRemotes.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteReportCreator.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSSHConnectionTesting.h"
#include "VLGitUpdateRemotesToServiceRepositoriesAction.h"
#include "VLMenuItem.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemoteActionSenderValidator.h"
#include "VLRemotesMenuController.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUserNotificationController.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;

// Registers a repository command under an action name. A sender that is not a QAction comes out of
// qobject_cast as null, so each handler has to cope with a null sender. The empty isEnabled sets
// no condition here.
void addCommand(const char* action, std::function<void(const Repository&, QAction* sender)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {.perform =
             [perform = std::move(perform)](const Repository& repository, QObject* sender) {
                 perform(repository, qobject_cast<QAction*>(sender));
             },
         .isEnabled = {}});
}

// A command on the item's remote; nothing without one.
void addRemoteCommand(const char* action,
                      std::function<void(const Repository&, const std::shared_ptr<VLGitRemote>&)> perform)
{
    addCommand(action, [perform = std::move(perform)](const Repository& repository, QAction* sender) {
        if (const auto remote = VLMenuItem::remoteValue(sender))
            perform(repository, remote);
    });
}

// The item's remote branch, or the one its text names (the quick actions give the name).
std::shared_ptr<VLGitRemoteBranch> remoteBranchOfSender(const VLGitRepository& repository,
                                                        const QAction* sender)
{
    if (auto branch = VLMenuItem::remoteBranchValue(sender))
        return branch;
    const QString refName = sender ? sender->data().toString() : QString();
    // A name alone does not say which remote it belongs to, so the remotes are asked in turn and
    // the first one that knows the name wins.
    for (const auto& remote : repository.allRemotes()) {
        if (auto branch = remote->remoteBranchForRefName(refName))
            return branch;
    }
    return nullptr;
}

// The counterpart of addRemoteCommand() for branches. It needs the repository as well as the
// sender, to resolve a sender that carries just a ref name; perform is not called when no branch
// is found.
void addRemoteBranchCommand(
    const char* action,
    std::function<void(const Repository&, const std::shared_ptr<VLGitRemoteBranch>&)> perform)
{
    addCommand(action, [perform = std::move(perform)](const Repository& repository, QAction* sender) {
        if (const auto branch = remoteBranchOfSender(*repository, sender))
            perform(repository, branch);
    });
}

VLRemotesRepositoryCommands& remotes(const Repository& repository)
{
    return VLRemotesRepositoryCommands::forRepository(repository);
}

// A remote's configuration may name any scheme; only web pages go to the browser.
void openWebURL(const QUrl& url)
{
    // Scheme and host are both tested: a file URL fails on its scheme, an http URL without a host
    // fails on the host, and an ssh remote opens nothing. The scheme is compared in lower case.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

void installRemoteCommands()
{
    addCommand("addRemote:", [](const Repository& repository, QAction*) { remotes(repository).addRemote(); });
    addCommand("addSVNRemote:",
               [](const Repository& repository, QAction*) { remotes(repository).addSVNRemote(); });
    addCommand("deleteRemotes:", [](const Repository& repository, QAction* sender) {
        // The sender carries a whole list, so the same command deletes one remote or several; a
        // single remote's menu sends a list of one.
        if (const auto list = VLMenuItem::remotesValue(sender))
            remotes(repository).deleteRemotes(*list);
    });
    addRemoteCommand("renameRemote:", [](const Repository& repository, const auto& remote) {
        remotes(repository).renameRemote(remote);
    });
    // The connection settings are the editor of the fetch URL; the push URL has its own two
    // commands below.
    addRemoteCommand("editConnectionSettings:", [](const Repository& repository, const auto& remote) {
        remotes(repository).editFetchURLForRemote(remote);
    });
    addRemoteCommand("editPushURL:", [](const Repository& repository, const auto& remote) {
        remotes(repository).editPushURLForRemote(remote);
    });
    addRemoteCommand("unsetPushURL:", [](const Repository& repository, const auto& remote) {
        remotes(repository).confirmUnsetPushURLForRemote(remote);
    });
    addCommand("revealRemoteInBrowser:", [](const Repository&, QAction* sender) {
        // A missing sender or a null variant gives an empty QUrl, which openWebURL() ignores. That
        // is the case for a remote whose menu item was made without a valid web address.
        openWebURL(sender ? sender->data().toUrl() : QUrl());
    });
    // The fetch commands of a remote's menu.
    addRemoteCommand("pruneRemote:", [](const Repository& repository, const auto& remote) {
        // Pruning is requested as a fetch of this one remote with the prune option.
        VLTransferRepositoryCommands::forRepository(repository).fetchRemote(remote, VLGitFetchOptionPrune);
    });
    addRemoteCommand("pushAllTags:", [](const Repository& repository, const auto& remote) {
        VLTransferRepositoryCommands::forRepository(repository).pushAllTagsToRemote(remote);
    });
}

void installRemoteBranchCommands()
{
    addRemoteBranchCommand("renameRemoteBranch:", [](const Repository& repository, const auto& branch) {
        remotes(repository).renameRemoteBranch(branch);
    });
    addRemoteBranchCommand("deleteRemoteBranch:", [](const Repository& repository, const auto& branch) {
        // A single branch takes the same path as the list command further down, as a list of one.
        remotes(repository).deleteRemoteBranches({branch});
    });
    addCommand("deleteRemoteBranches:", [](const Repository& repository, QAction* sender) {
        if (const auto list = VLMenuItem::remoteBranchesValue(sender))
            remotes(repository).deleteRemoteBranches(*list);
    });
    addRemoteBranchCommand("copyRemoteBranchName:", [](const Repository&, const auto& branch) {
        QGuiApplication::clipboard()->setText(branch->refName());
        // There is no tr() in a lambda of a free function, so the translation context is given by
        // name. It has to stay the same as the one in the translation files.
        VLUserNotificationController::sharedController().postUserNotificationWithTitle(
            QCoreApplication::translate("VLRemotesInitializer", "Copied Remote Branch Name"),
            QCoreApplication::translate("VLRemotesInitializer", "“%1” has been copied to the clipboard")
                .arg(branch->refName()));
    });
    addRemoteBranchCommand("trackRemoteBranch:", [](const Repository& repository, const auto& branch) {
        VLRefsRepositoryCommands::forRepository(repository).trackRemoteBranch(branch);
    });
    addRemoteBranchCommand("pullRemoteBranch:", [](const Repository& repository, const auto& branch) {
        VLTransferRepositoryCommands::forRepository(repository).pullRemoteBranch(branch);
    });
    addRemoteBranchCommand("quickPullRemoteBranch:", [](const Repository& repository, const auto& branch) {
        // The quick form hands over the user's default pull options directly instead of calling
        // pullRemoteBranch().
        VLTransferRepositoryCommands::forRepository(repository)
            .pullRef(branch, VLTransferRepositoryCommands::userDefaultPullOptions());
    });
}

} // namespace

void VLRemotesInitializer::install()
{
    VLGitRemotesManagers::install();
    // After each reload of the remotes that succeeded (a command's, the window's, the watcher's after
    // a `git remote` in a terminal), the remotes are linked to the service repositories they point
    // at; a failure is not shown.
    VLGitReloadRepositoryAction::setFollower([](const std::shared_ptr<VLGitRepository>& repository, qint64 options) {
        // The options are a bit mask. A reload with Remotes and Branches, as after the first fetch
        // of an added remote, has the bit and starts the linking; one with Branches alone does
        // not.
        if (options & qint64(VLGitReloadRepositoryOption::Remotes))
            VLActionManager::sharedManager().performAction(
                std::make_shared<VLGitUpdateRemotesToServiceRepositoriesAction>(repository));
    });
    // The same linking now; a failure is shown, unlike the linking after each reload.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("updateServiceRepositories:"),
        {.perform =
             [](const Repository& repository, QObject*) {
                 // The condition below keeps the command disabled while the repository has no
                 // remotes, as there would be nothing to link.
                 VLRemotesRepositoryCommands::forRepository(repository).updateServiceRepositories();
             },
         .isEnabled = [](const VLGitRepository& repository) { return !repository.allRemotes().isEmpty(); }});
    // The services area publishes and tests its custom servers' connections through these.
    VLServicesPublishingRemotes::setSharedRemotes(std::make_unique<VLGitPublishingRemotes>());
    // As with the publishing remotes above, the unique_ptr passes ownership to the services side.
    VLServicesSSHConnectionTesting::setSharedTesting(std::make_unique<VLGitSSHConnectionTesting>());
    VLAskpassPromptController::install();
    VLRemotesMenuController::installInMainWindows();
    // A factory is registered instead of a validator because each validator is built for one
    // repository.
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::Remote, [](const Repository& repository) {
            return std::make_unique<VLRemoteActionSenderValidator>(repository);
        });
    installRemoteCommands();
    installRemoteBranchCommands();
    // The creator is a temporary that is destroyed once createReport() has returned.
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const Repository& repository) { return VLGitRemoteReportCreator(repository).createReport(); });
    // The error controller supplies just a remote, so the repository is found through it. A null
    // remote, or one that no longer has a repository, opens no editor.
    VLGitErrorController::setRemoteConnectionEditor([](const std::shared_ptr<VLGitRemote>& remote) {
        if (const auto repository = remote ? remote->repository() : nullptr)
            VLRemotesRepositoryCommands::forRepository(repository).editFetchURLForRemote(remote);
    });
    // The same rule for the push URL, which has a separate editor.
    VLGitErrorController::setRemotePushURLEditor([](const std::shared_ptr<VLGitRemote>& remote) {
        if (const auto repository = remote ? remote->repository() : nullptr)
            VLRemotesRepositoryCommands::forRepository(repository).editPushURLForRemote(remote);
    });
}
