/*
 * Connects action strings sent by menu, toolbar and list items to calls on
 * VLRefsRepositoryCommands, and fills the registries for views, menus, validators and reports. A
 * handler gets the repository and the sending object, reads a revision, a ref, file paths or
 * entries out of that object, and mostly does nothing when what it needs is absent. Validation is
 * separate from performing: it is passed as the second member of a command, or registered as a
 * factory under the same action string, so a string changed in one place must change in the other.
 * The handlers hold no repository; they capture at most an action string, a flag or a callback.
 */
#include "VLRefsInitializer.h"

#include "VLBranchMenuController.h"
#include "VLContentViewControllerFactory.h"
#include "VLGitBranchReportCreator.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCheckoutFilesActionValidator.h"
#include "VLGitRefsManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitSetUpstreamBranchActionValidator.h"
#include "VLGitStashReportCreator.h"
#include "VLGitTagReportCreator.h"
#include "VLGitUnsetUpstreamBranchActionValidator.h"
#include "VLHistoryRefSelectorPresenter.h"
#include "VLMainWindowController.h"
#include "VLMenuItem.h"
#include "VLRefLogViewController.h"
#include "VLRefSelectorViewController.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLStashActionSenderValidator.h"
#include "VLStashesViewController.h"
#include "VLTagMenuController.h"
#include "VLTagSignaturePopoverPresenter.h"
#include "VLWorkingCopyActionSenderValidator.h"
#include "VLWorkingTreeMenuItemValues.h"

#include <QAction>
#include <QWidget>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;
using ItemRevisions = VLWorkingCopyActionSenderValidator::ItemRevisions;

// The revision a history or sidebar item carries, as a string or under "revision", or the name of
// the ref it carries (a remote branch's row).
std::optional<QString> revisionOfSender(QObject* sender)
{
    // The cast gives null for a null sender and for a sender that is not a QAction, so both
    // lookups below have to accept a null item.
    const auto* item = qobject_cast<QAction*>(sender);
    // The first lookup wins: the item's other values are read only when this one finds nothing.
    // What counts is that a value is present, not that it is non-empty.
    if (const auto revision = VLWorkingCopyActionSenderValidator::revisionValue(item))
        return revision;
    return VLMenuItem::revisionValue(item);
}

// A command that needs only the repository's refs commands and the item's revision.
void addRevisionCommand(const QString& action,
                        std::function<void(VLRefsRepositoryCommands&, const std::optional<QString>&)> perform)
{
    // The callback is moved into the registered closure because the command outlives this call.
    // The empty second member means that no validation travels with the command; "checkout:" and
    // "checkoutRevision:" get theirs from a factory registered under their names.
    VLRepositoryViewController::addRepositoryCommand(
        action, {[perform = std::move(perform)](const Repository& repository, QObject* sender) {
                     // The commands object is looked up at each invocation, from the repository
                     // passed in, so one registration serves every repository. The revision stays
                     // optional here, since callers treat its absence differently:
                     // "createNewBranchFromRevision:" ignores it, "checkout:" opens a dialogue.
                     perform(VLRefsRepositoryCommands::forRepository(repository), revisionOfSender(sender));
                 },
                 {}});
}

// Registers factories rather than views: no controller is built at start, and each call of a
// factory makes a new one and hands its ownership to the caller through the unique_ptr.
void installContentViews()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLStashesNavigationIdentifier),
        [] { return std::make_unique<VLStashesViewController>(); });
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLRefLogNavigationIdentifier),
        [] { return std::make_unique<VLRefLogViewController>(); });
}

// The Branch menu's commands for the toolbar, and a history commit's items that start a branch.
void installBranchCommands()
{
    // The window's branch and stash validators decide them.
    for (const QString& command : VLBranchMenuController::commands()) {
        // The command string is captured by copy. The loop variable is only a reference into the
        // list, while the handler runs long after the loop has ended.
        VLRepositoryViewController::addRepositoryCommand(
            command, {[command](const Repository& repository, QObject* sender) {
                          // A missing revision reaches performCommand as an empty string, so from
                          // there on the two cases look the same.
                          VLBranchMenuController::performCommand(
                              command, repository, revisionOfSender(sender).value_or(QString()));
                      },
                      VLRepositoryActionSenderValidators::validationOfAction(command)});
    }
    addRevisionCommand(QStringLiteral("createNewBranchFromRevision:"),
                       [](VLRefsRepositoryCommands& commands, const std::optional<QString>& revision) {
                           // createNewBranch opens its sheet even for an empty revision, so an
                           // item that carries none has to be stopped here.
                           if (revision)
                               commands.createNewBranch(*revision);
                       });
}

// The status header's tracking menu sets and removes the head branch's upstream.
void installUpstreamCommands()
{
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("setUpstreamBranch:"),
        {[](const Repository& repository, QObject* sender) {
             // The head branch is read when the command runs, not when the menu was built, so a
             // checkout made in between is taken into account.
             const auto head = repository->headBranch();
             const auto upstream = VLMenuItem::refValue(qobject_cast<QAction*>(sender));
             // Either value may be missing, and then nothing is written. The upstream is the first
             // argument and the branch that receives it the second.
             if (head && upstream)
                 VLRefsRepositoryCommands::forRepository(repository).setUpstream(upstream, head);
         },
         {}});
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("unsetUpstreamBranch:"),
        {[](const Repository& repository, QObject*) {
             // The sender is ignored, because the head branch alone tells what to change. Without
             // a head branch the command does nothing.
             if (const auto head = repository->headBranch())
                 VLRefsRepositoryCommands::forRepository(repository).unsetUpstreamForBranch(head);
         },
         {}});
    // The validator is given the same pair that the handler above uses, the head branch and the
    // item's ref. Both are assigned even when they are missing, so judging an incomplete pair is
    // left to the validator.
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("setUpstreamBranch:")}, [](const Repository& repository, const ItemRevisions& item) {
            auto validator = std::make_unique<VLGitSetUpstreamBranchActionValidator>(repository);
            validator->branch = repository->headBranch();
            validator->upstream = item.ref;
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
    // Only the branch matters for removing an upstream, so the item's values are left unused, as
    // in the handler.
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("unsetUpstreamBranch:")}, [](const Repository& repository, const ItemRevisions&) {
            auto validator = std::make_unique<VLGitUnsetUpstreamBranchActionValidator>(repository);
            validator->branch = repository->headBranch();
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
}

// "checkout:" checks out the revision its item carries (a branch of the working-copy menu, a
// commit of the history) and asks for one when it carries none; "checkoutRevision:" (a tag's
// "Check Out …" item) asks with the item's revision preset.
void installCheckoutCommands()
{
    addRevisionCommand(QStringLiteral("checkout:"),
                       [](VLRefsRepositoryCommands& commands, const std::optional<QString>& revision) {
                           // With "main" on the item this goes to checkoutRevision("main"); with
                           // nothing on it, the dialogue opens with its default argument.
                           if (revision)
                               commands.checkoutRevision(*revision);
                           else
                               commands.showCheckoutRevisionDialogueWithRevision();
                       });
    addRevisionCommand(QStringLiteral("checkoutRevision:"),
                       [](VLRefsRepositoryCommands& commands, const std::optional<QString>& revision) {
                           // The dialogue opens with or without a revision, so unlike "checkout:"
                           // this command never checks out directly.
                           commands.showCheckoutRevisionDialogueWithRevision(revision.value_or(QString()));
                       });
    // One factory serves both actions, so its list has to stay in step with the two registrations
    // above.
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        {QStringLiteral("checkout:"), QStringLiteral("checkoutRevision:")},
        [](const Repository& repository, const ItemRevisions& revisions) {
            auto validator = std::make_unique<VLGitCheckoutActionValidator>(repository);
            // The validator takes a plain string, in which an empty one stands for an item without
            // a revision.
            validator->revision = revisions.revision.value_or(QString());
            return std::unique_ptr<VLGitActionValidator>(std::move(validator));
        });
}

// The changed files of a commit are restored from it; working-copy entries are reverted to a
// revision chosen in a sheet.
void installCheckoutFilesCommands()
{
    // The same list drives the handlers and the validator factory below, so an action added here
    // gets both.
    const QStringList checkoutFilesActions{QStringLiteral("resetFileToRevision:"),
                                           QStringLiteral("resetFilesToRevision:")};
    for (const QString& action : checkoutFilesActions) {
        VLRepositoryViewController::addRepositoryCommand(
            action, {[](const Repository& repository, QObject* sender) {
                         const VLMenuItem::Payload files =
                             VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
                         // Both parts are required. checkoutFilePaths asserts that its path list
                         // is not empty, so an item without files must not get that far.
                         if (!files.filePaths.isEmpty() && !files.revision.isEmpty())
                             VLRefsRepositoryCommands::forRepository(repository)
                                 .checkoutFilePaths(files.filePaths, files.revision);
                     },
                     {}});
    }
    // The validator sees only the repository: the item's files and revision have no influence on
    // its answer.
    VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(
        checkoutFilesActions, [](const Repository& repository, const ItemRevisions&) {
            return std::unique_ptr<VLGitActionValidator>(
                std::make_unique<VLGitCheckoutFilesActionValidator>(repository));
        });
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("revertItemsToRevision:"),
        {[](const Repository& repository, QObject* sender) {
             if (const auto entries =
                     VLWorkingTreeMenuItemValues::workingTreeEntriesValue(qobject_cast<QAction*>(sender)))
                 VLRefsRepositoryCommands::forRepository(repository).revertEntriesToRevision(*entries);
         },
         {}});
}

// The file list's stash items carry the entries; it hands them up the window's chain.
void installStashCommands()
{
    // Two passes register two commands: false gives "savePartialStash:", true gives
    // "quickSavePartialStash:". The flag is captured by value, which fixes each handler to its own
    // variant.
    for (const bool isQuick : {false, true}) {
        VLRepositoryViewController::addRepositoryCommand(
            isQuick ? QStringLiteral("quickSavePartialStash:") : QStringLiteral("savePartialStash:"),
            {[isQuick](const Repository& repository, QObject* sender) {
                 const auto entries =
                     VLWorkingTreeMenuItemValues::workingTreeEntriesValue(qobject_cast<QAction*>(sender));
                 // A missing list and an empty one both end here, so neither stash command is
                 // called without entries.
                 if (!entries || entries->isEmpty())
                     return;
                 auto& commands = VLRefsRepositoryCommands::forRepository(repository);
                 if (isQuick)
                     commands.quickSaveStashWithEntries(*entries);
                 else
                     commands.saveStashWithEntries(*entries);
             },
             {}});
    }
}

// A history commit's items carry its hash, the start of the new tag.
void installTagCommands()
{
    addRevisionCommand(QStringLiteral("createNewTagFromRevision:"),
                       [](VLRefsRepositoryCommands& commands, const std::optional<QString>& revision) {
                           // Without this test an item lacking a revision would have to fall back
                           // on some other start for the tag; that is left to "createNewTag:"
                           // below.
                           if (revision)
                               commands.createNewTagFromRevision(*revision);
                       });
    // Ignores its sender and leaves the starting revision to the default argument of
    // createNewTagFromRevision. Unlike the revision command above, it brings its validation along.
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("createNewTag:"),
        {[](const Repository& repository, QObject*) {
             VLRefsRepositoryCommands::forRepository(repository).createNewTagFromRevision();
         },
         VLRepositoryActionSenderValidators::validationOfAction(QStringLiteral("createNewTag:"))});
}

// Each callback builds its creator for the repository at hand, takes one report from it and drops
// it, so no creator lives on between reports.
void installReportCreators()
{
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const Repository& repository) { return VLGitTagReportCreator(repository).createReport(); });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const Repository& repository) { return VLGitStashReportCreator(repository).createReport(); });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const Repository& repository) { return VLGitBranchReportCreator(repository).createReport(); });
}

// One selector per anchor, owned by it, so it goes with the History list that showed it.
void installRefSelector()
{
    VLHistoryRefSelectorPresenter::setPresenter([](const VLHistoryRefSelectorPresenter::Request& request) {
        // Only direct children are searched, so a selector that belongs to a widget nested deeper
        // in the anchor is not taken for the anchor's own.
        auto* selector =
            request.anchor->findChild<VLRefSelectorViewController*>(QString(), Qt::FindDirectChildrenOnly);
        if (!selector)
            selector = new VLRefSelectorViewController(request.anchor);
        // A selector found again still holds the values and the handler of the previous request.
        // Each of them is therefore set anew, before update() and before it is shown; a field
        // added to the request needs its setter here too.
        selector->setRepository(request.repository);
        selector->setLoadsTags(request.offersTags);
        selector->setDisallowedRefNames(request.disallowedRefNames);
        selector->setDidSelectRefHandler(request.didSelectRef);
        selector->update();
        selector->showSelectorForView(request.anchor);
    });
}

// The sidebar lists the reflog only when the user asks for it; this item always reaches it.
void installReflogMenuItem()
{
    // The extender receives the controller as an argument and captures nothing, so the one
    // registration works for whichever main window it is called with.
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        controller.addCommandMenuItem(VLMainWindowController::MenuRank::View,
                                      VLMainWindowController::MenuItemRank::Reflog, QObject::tr("Reflog"),
                                      QStringLiteral("showReflog:"));
    });
}

} // namespace

// Nothing here checks for an earlier call: a second run would repeat each registration, adding the
// three report creators again, for instance.
void VLRefsInitializer::install()
{
    VLGitRefsManagers::install();
    installContentViews();
    installBranchCommands();
    installUpstreamCommands();
    installCheckoutCommands();
    installCheckoutFilesCommands();
    installStashCommands();
    // Stash commands are validated as a group, by one validator obtained for the repository, and
    // not by action string as the checkout and upstream commands are.
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::Stash, [](const Repository& repository) {
            return VLStashActionSenderValidator::validatorWithRepository(repository);
        });
    installTagCommands();
    VLBranchMenuController::installInMainWindows();
    VLTagMenuController::installInMainWindows();
    installReflogMenuItem();
    VLTagSignaturePopoverPresenter::installInHistory();
    installReportCreators();
    installRefSelector();
}
