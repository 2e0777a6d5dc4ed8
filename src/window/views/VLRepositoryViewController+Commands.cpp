/*
 * Connects named actions such as "blame:" to the repository view controller and decides whether an
 * item for one of them is enabled. Commands come from a table shared by all controllers, which
 * other code fills through addRepositoryCommand, and from handlers registered here directly. A
 * controller copies the table into its own actions when it is constructed, so an entry added later
 * can still be performed by name but is not an action of controllers that already exist. Handlers
 * take their arguments from the sending item's payload, while the notification handlers at the end
 * take theirs from userInfo. Both lead to the same show methods.
 */
#include "VLContentViewControllerFactory.h"
#include "VLRepositoryViewController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLActionSenderValidator.h"
#include "VLErrorController.h"
#include "VLGitBranch.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLMenuItem.h"
#include "VLNavigableViewController.h"
#include "VLOpenFileController.h"
#include "VLRepositoryTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

namespace {

// A function-local static is built on first use, so code that adds commands during static
// initialization finds the table ready whatever the order of the source files. There is no lock:
// the methods that add, perform or query an entry by name assert the main thread instead.
QHash<QString, VLRepositoryViewController::RepositoryCommand>& repositoryCommands()
{
    static QHash<QString, VLRepositoryViewController::RepositoryCommand> commands;
    return commands;
}

// A sender that is null or not a QAction becomes a null pointer in the cast, so payloadValue has
// to accept null.
VLMenuItem::Payload payloadOfSender(QObject* sender)
{
    return VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
}

// A key that is absent gives an empty string, not an error, so a show method called with the
// result may receive an empty name, path or revision.
QString userInfoString(const Notification& notification, const char* key)
{
    return notification.userInfo.value(QString::fromLatin1(key)).toString();
}

// An item of the window's file views that names one file at a revision.
bool isFileAtRevisionItem(const QAction* item)
{
    // "showTreeAtRevision:" is not in the list, since its handler also accepts an item without a
    // path. A "blameAtRevision:" item with a path but no revision gives false here, and validation
    // goes on to the later checks.
    static const QStringList commands{QStringLiteral("rawFileAtRevision:"), QStringLiteral("blameAtRevision:"),
                                      QStringLiteral("showFileHistory:")};
    const VLMenuItem::Payload payload = VLMenuItem::payloadValue(item);
    return commands.contains(item->objectName()) && !payload.filePath.isEmpty() && !payload.revision.isEmpty();
}

// Whether git stopped at a configuration file it cannot parse that is not the repository's own. A
// relative name is, since git reads those from the repository's top folder.
bool isUserConfigurationUnparsable(const Error& error, const VLGitRepository& repository)
{
    const std::optional<QString> file = ZODivErrorClassifier::unparsableConfigFile(
        error.userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString());
    // An error whose own output names no file may wrap the one that does, so the search follows
    // the underlying errors until one names a file or the chain ends. The end of the chain counts
    // as false, and the error is then presented as usual.
    if (!file) {
        const ErrorPtr underlying = error.underlyingError();
        return underlying && isUserConfigurationUnparsable(*underlying, repository);
    }
    if (QDir::isRelativePath(*file))
        return false;
    // The git directory is tested as well as the top folder because it can lie elsewhere, as with
    // a linked worktree. The slash added to both sides makes whole folder names match: for /w/app,
    // the file /w/app/.git/config is inside, while /w/app2/config is not, although its text starts
    // with /w/app.
    for (const QUrl& folder : {repository.fileURL(), repository.gitDirectoryURL()})
        if (!folder.isEmpty() &&
            (*file + QLatin1Char('/')).startsWith(QDir::cleanPath(folder.toLocalFile()) + QLatin1Char('/')))
            return false;
    return true;
}

} // namespace

// A second command for the same action replaces the first. To become an action of a controller,
// the command has to be in the table before that controller is constructed.
void VLRepositoryViewController::addRepositoryCommand(const QString& action, RepositoryCommand command)
{
    VL_ASSERT_MAIN_THREAD();
    repositoryCommands().insert(action, std::move(command));
}

// An unknown action or a null repository is passed over silently, so updateViewComponents can ask
// for commands without checking that they were added. Neither isEnabled nor refusal is consulted
// here, and perform is called untested, so each entry needs one.
void VLRepositoryViewController::performRepositoryCommand(const QString& action,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          QObject* sender)
{
    VL_ASSERT_MAIN_THREAD();
    if (const auto command = repositoryCommands().constFind(action);
        command != repositoryCommands().cend() && repository)
        command->perform(repository, sender);
}

// An unknown action is disabled, whereas a known one without an isEnabled function is enabled.
// With no item at hand, isEnabledForItem is not asked, so the answer can differ from the one
// validateUserInterfaceItem gives for a menu item.
bool VLRepositoryViewController::isRepositoryCommandEnabled(const QString& action,
                                                            const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const auto command = repositoryCommands().constFind(action);
    return command != repositoryCommands().cend() && (!command->isEnabled || command->isEnabled(repository));
}

// Null covers three cases: the action is unknown, its command has no refusal function, or that
// function had no objection. A null result therefore does not prove that the action exists.
ErrorPtr VLRepositoryViewController::repositoryCommandRefusal(const QString& action,
                                                              const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const auto command = repositoryCommands().constFind(action);
    return command != repositoryCommands().cend() && command->refusal ? command->refusal(repository)
                                                                      : nullptr;
}

// An empty string means that the table has no title to offer, either because the action is unknown
// or because its command has no title function.
QString VLRepositoryViewController::repositoryCommandTitle(const QString& action, const VLGitRepository& repository)
{
    VL_ASSERT_MAIN_THREAD();
    const auto command = repositoryCommands().constFind(action);
    return command != repositoryCommands().cend() && command->title ? command->title(repository) : QString();
}

// Looked up at each call and not kept, so the result follows a change of repository. Callers have
// to handle null, which is what they get while no repository is set.
std::shared_ptr<VLGitRepositoryController> VLRepositoryViewController::repositoryController() const
{
    return repository() ? VLGitRepositoryController::sharedControllerForRepository(repository()) : nullptr;
}

// Made on the first request and then reused. The bar controller holds a plain pointer to this
// object as its command target, and this object owns it in turn.
VLRepositoryTouchBarController& VLRepositoryViewController::touchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryTouchBarController>(this);
    return *m_touchBarController;
}

// The revision carried by the item wins over the sidebar's selection, so a menu opened on one
// commit acts on that commit even if another is selected. Without either, the result is whatever
// empty value the sidebar returns.
std::optional<QString> VLRepositoryViewController::menuRevision(QObject* sender) const
{
    const QString revision = payloadOfSender(sender).revision;
    if (!revision.isEmpty())
        return revision;
    return sidebarViewController()->selectedRevision();
}

void VLRepositoryViewController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    if (const auto controller = repositoryController())
        controller->reload();
}

// The reload no one asked for alerts as Refresh does, except for a configuration file outside the
// repository that git cannot parse (the user's ~/.gitconfig): the Git Config pane and the working
// copy's banner say so in git's words, and an alert came at every activation of every window.
void VLRepositoryViewController::reloadUnasked()
{
    VL_ASSERT_MAIN_THREAD();
    const auto controller = repositoryController();
    if (!controller)
        return;
    // Built by hand instead of calling the controller's reload(), because the completion handler
    // below has to see the error before it decides whether to present it.
    auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository());
    reload->setOptions(VLGitReloadRepositoryOptionsAll);
    // The handler may run after the window is gone. A weak pointer keeps the pending reload from
    // prolonging the controller's life, and an error that arrives too late is dropped.
    const std::weak_ptr<VLGitRepositoryController> weakController = controller;
    controller->performAction(reload, [weakController](const ErrorPtr& error) {
        const auto controller = weakController.lock();
        if (controller && error && controller->repository() &&
            !isUserConfigurationUnparsable(*error, *controller->repository()))
            controller->presentError(error);
    });
}

// Only commands whose handler and forwarded command exist are registered, so an item of any other
// command finds no target and is disabled.
void VLRepositoryViewController::registerCommands()
{
    registerAreaCommands();
    registerNavigationCommands();
    registerRepositoryFolderCommands();
    registerFileCommands();
    registerChangesCommands();
}

// Each handler copies the perform function, because a reference into the hash could dangle once a
// later insert makes the table grow. The repository is read when the action fires, so one
// registration serves whichever repository is then set.
void VLRepositoryViewController::registerAreaCommands()
{
    for (auto command = repositoryCommands().cbegin(); command != repositoryCommands().cend(); ++command) {
        registerAction(command.key(), [this, perform = command->perform](QObject* sender) {
            if (repository())
                perform(repository(), sender);
        });
    }
}

// These handlers don't test for a repository themselves. Without one, validateUserInterfaceItem
// disables the items and detailViewControllerForType returns null.
void VLRepositoryViewController::registerNavigationCommands()
{
    registerAction(QStringLiteral("reload:"), [this](QObject*) { reload(); });
    registerAction(QStringLiteral("showDefaultView:"), [this](QObject*) { showDefaultView(); });
    registerAction(QStringLiteral("showWorkingCopy:"), [this](QObject*) { showWorkingCopy(); });
    registerAction(QStringLiteral("showHistory:"), [this](QObject*) { showHistory(); });
    registerAction(QStringLiteral("showHeadBranch:"), [this](QObject*) { showHeadBranch(); });
    registerAction(QStringLiteral("showStashes:"), [this](QObject*) { showStashes(); });
    registerAction(QStringLiteral("showReflog:"), [this](QObject*) { showReflog(); });
    registerAction(QStringLiteral("showPullRequests:"), [this](QObject*) { showPullRequests(); });
    registerAction(QStringLiteral("showRepositorySettings:"), [this](QObject*) { showRepositorySettings(); });
}

void VLRepositoryViewController::registerRepositoryFolderCommands()
{
    registerAction(QStringLiteral("openInFinder:"), [this](QObject*) {
        if (repository())
            VLOpenFileController::sharedController().openFilesInFinder({repository()->fileURL()});
    });
    registerAction(QStringLiteral("openInTerminal:"), [this](QObject*) {
        if (!repository())
            return;
        // Unlike the Finder call above, this one reports failure through its return value. Null
        // means there is nothing to present.
        if (const ErrorPtr error =
                VLOpenFileController::sharedController().openFileInTerminal(repository()->fileURL()))
            VLErrorController::sharedController().presentError(error, window());
    });
    registerAction(QStringLiteral("createReport:"), [this](QObject*) {
        if (repository())
            VLGitRepositoryReportController(repository()).createReport(window());
    });
}

// The file an item of a changeset or tree carries, at its revision.
void VLRepositoryViewController::registerFileCommands()
{
    // An item without a path leaves the clipboard as it was instead of emptying it.
    registerAction(QStringLiteral("copyFilePathToClipboard:"), [](QObject* sender) {
        const QString filePath = payloadOfSender(sender).filePath;
        if (!filePath.isEmpty())
            QGuiApplication::clipboard()->setText(filePath);
    });
    registerAction(QStringLiteral("showFileHistory:"), [this](QObject* sender) {
        const VLMenuItem::Payload payload = payloadOfSender(sender);
        if (!payload.filePath.isEmpty() && !payload.revision.isEmpty())
            showFileHistoryForFilePath(payload.filePath, payload.revision);
    });
    // The commit selected in History, the whole repository's.
    registerAction(QStringLiteral("showRevisionInHistory:"), [this](QObject* sender) {
        const QString revision = payloadOfSender(sender).revision;
        if (revision.isEmpty())
            return;
        // The switch comes first, so that the revision is then selected in the view the user is
        // looking at. If that view has not been made yet, detailViewControllerForType makes it and
        // keeps it for later use.
        showHistory();
        if (VLNavigableViewController* history =
                detailViewControllerForType(VLRepositoryContentViewType::History))
            history->showRevision(revision);
    });
    registerAction(QStringLiteral("rawFileAtRevision:"), [this](QObject* sender) {
        const VLMenuItem::Payload payload = payloadOfSender(sender);
        if (!payload.filePath.isEmpty())
            showRawFileForFilePath(payload.filePath, payload.revision);
    });
    // Works on the item's list of paths, which carries no revision, so the blame is taken at the
    // HEAD commit. With several paths the last one is used: a.c and b.c open the blame of b.c. A
    // branch without a commit has an empty hash, and nothing happens.
    registerAction(QStringLiteral("blame:"), [this](QObject* sender) {
        const QStringList filePaths = payloadOfSender(sender).filePaths;
        const auto head = repository() ? repository()->headBranch() : nullptr;
        if (!filePaths.isEmpty() && head && !head->commitHash().isEmpty())
            showBlameForFilePath(filePaths.last(), head->commitHash());
    });
    // The path may be empty here and is passed on as it is. The revision is what this handler
    // requires.
    registerAction(QStringLiteral("showTreeAtRevision:"), [this](QObject* sender) {
        const VLMenuItem::Payload payload = payloadOfSender(sender);
        if (!payload.revision.isEmpty())
            showTreeForFilePath(payload.filePath, payload.revision);
    });
    // The revision check is left to showBlameForFilePath, which logs a revision that is not a
    // valid commit hash and leaves the view unchanged.
    registerAction(QStringLiteral("blameAtRevision:"), [this](QObject* sender) {
        const VLMenuItem::Payload payload = payloadOfSender(sender);
        if (!payload.filePath.isEmpty())
            showBlameForFilePath(payload.filePath, payload.revision);
    });
}

void VLRepositoryViewController::registerChangesCommands()
{
    registerAction(QStringLiteral("composeCommit:"), [this](QObject*) {
        // Selected directly on the sidebar without raising m_showingSubContentView, so a selection
        // callback is acted on and switches the detail view.
        sidebarViewController()->selectWorkingCopy();
        // Posted once the working copy is the detail view.
        MainQueue::async([self = QPointer<VLRepositoryViewController>(this)] {
            // The controller may be destroyed, or its repository changed, before this block runs.
            // The guarded pointer covers the first case, and reading the member only now covers
            // the second.
            if (self && self->m_repositoryUIController)
                self->m_repositoryUIController->composeCommit();
        });
    });
    registerAction(QStringLiteral("invokeDiffTool:"), [this](QObject*) {
        if (m_repositoryUIController)
            m_repositoryUIController->invokeDiffTool();
    });
    registerAction(QStringLiteral("expandAllDiffsInChangeset:"), [this](QObject*) {
        if (m_repositoryUIController)
            m_repositoryUIController->expandAllDiffsInChangeset();
    });
    registerAction(QStringLiteral("collapseAllDiffsInChangeset:"), [this](QObject*) {
        if (m_repositoryUIController)
            m_repositoryUIController->collapseAllDiffsInChangeset();
    });
}

// The first rule that matches decides, so the order matters: specific actions come first, then the
// shared command table, then the validators, and last the default. An item that nobody claims is
// enabled as long as there is a repository.
bool VLRepositoryViewController::validateUserInterfaceItem(QAction* item)
{
    if (!repository())
        return false;
    const QString action = item->objectName();
    if (action == QLatin1String("blame:")) {
        // A blame needs a commit to blame at.
        const auto head = repository()->headBranch();
        // These conditions mirror the ones in the "blame:" handler, so an enabled item is one the
        // handler will act on.
        return head && !head->commitHash().isEmpty() && !VLMenuItem::payloadValue(item).filePaths.isEmpty() &&
               VLContentViewControllerFactory::canPerformFileViewAction(action);
    }
    if (isFileAtRevisionItem(item)) {
        // A tree's, a commit's or a file history's file: the working-tree validator, which also
        // knows these commands, judges the working copy's entries only.
        return VLContentViewControllerFactory::canPerformFileViewAction(action);
    }
    // Depends on the view on screen, not on the repository: with no detail view, or one without a
    // changeset, there is nothing to expand or collapse.
    if (action == QLatin1String("expandAllDiffsInChangeset:") ||
        action == QLatin1String("collapseAllDiffsInChangeset:"))
        return m_shownDetailViewController && m_shownDetailViewController->showsChangeset();
    // The check that sees the item takes precedence over the one that sees just the repository. A
    // command with neither goes on to the validators.
    if (const auto command = repositoryCommands().constFind(action); command != repositoryCommands().cend()) {
        if (command->isEnabledForItem)
            return command->isEnabledForItem(*repository(), item);
        if (command->isEnabled)
            return command->isEnabled(*repository());
    }
    // The first validator that recognises the item gives the final answer, even if it is false.
    // Later ones are not asked, so their order in the list counts.
    for (const auto& validator : m_actionValidators) {
        if (validator->canValidateUserInterfaceItem(item))
            return validator->validateUserInterfaceItem(item);
    }
    return true;
}

// The handlers from here on are the notification counterparts of the menu actions. They call the
// same show methods, so both routes leave the controller in the same state.
void VLRepositoryViewController::repositoryUICommandShowWorkingCopy(const Notification&)
{
    showWorkingCopy();
}

void VLRepositoryViewController::repositoryUICommandShowHistory(const Notification&)
{
    showHistory();
}

void VLRepositoryViewController::repositoryUICommandShowStashes(const Notification&)
{
    showStashes();
}

void VLRepositoryViewController::repositoryUICommandShowReflog(const Notification&)
{
    showReflog();
}

void VLRepositoryViewController::repositoryUICommandShowPullRequests(const Notification&)
{
    showPullRequests();
}

void VLRepositoryViewController::repositoryUICommandShowRepositorySettings(const Notification&)
{
    showRepositorySettings();
}

// Branches, tags and remote branches share one ref name key. The handler that is called, not the
// userInfo, determines which kind of ref is looked up.
void VLRepositoryViewController::repositoryUICommandShowBranch(const Notification& notification)
{
    showBranchWithRefName(userInfoString(notification, VLRepositoryUIRefNameKey));
}

void VLRepositoryViewController::repositoryUICommandShowTag(const Notification& notification)
{
    showTagWithRefName(userInfoString(notification, VLRepositoryUIRefNameKey));
}

void VLRepositoryViewController::repositoryUICommandShowRemoteSettings(const Notification& notification)
{
    showRemoteSettingsForRemoteWithName(userInfoString(notification, VLRepositoryUIRemoteNameKey));
}

void VLRepositoryViewController::repositoryUICommandShowRemoteBranch(const Notification& notification)
{
    showRemoteBranchWithRefName(userInfoString(notification, VLRepositoryUIRefNameKey));
}

void VLRepositoryViewController::repositoryUICommandShowSubmoduleSettings(const Notification& notification)
{
    showSubmoduleSettingsForSubmoduleWithName(userInfoString(notification, VLRepositoryUISubmoduleNameKey));
}

// The show methods take the path before the revision. Both are plain strings, so swapping them
// would compile and fail only at run time.
void VLRepositoryViewController::repositoryUICommandShowFileHistory(const Notification& notification)
{
    showFileHistoryForFilePath(userInfoString(notification, VLRepositoryUIFilePathKey),
                               userInfoString(notification, VLRepositoryUIRevisionKey));
}

// The revision in the notification may be any string. showBlameForFilePath turns away one that is
// not a valid commit hash.
void VLRepositoryViewController::repositoryUICommandShowBlame(const Notification& notification)
{
    showBlameForFilePath(userInfoString(notification, VLRepositoryUIFilePathKey),
                         userInfoString(notification, VLRepositoryUIRevisionKey));
}

void VLRepositoryViewController::repositoryUICommandShowRawFile(const Notification& notification)
{
    showRawFileForFilePath(userInfoString(notification, VLRepositoryUIFilePathKey),
                           userInfoString(notification, VLRepositoryUIRevisionKey));
}

void VLRepositoryViewController::repositoryUICommandShowTree(const Notification& notification)
{
    showTreeForFilePath(userInfoString(notification, VLRepositoryUIFilePathKey),
                        userInfoString(notification, VLRepositoryUIRevisionKey));
}

void VLRepositoryViewController::repositoryUICommandShowCommit(const Notification& notification)
{
    showCommitForRevision(userInfoString(notification, VLRepositoryUIRevisionKey));
}

// Differs from "composeCommit:" in bringing a message, which is handed to the working copy one
// turn of the main queue later.
void VLRepositoryViewController::repositoryUICommandComposeCommit(const Notification& notification)
{
    showWorkingCopyWithCommitMessage(userInfoString(notification, VLRepositoryUICommitMessageKey));
}
