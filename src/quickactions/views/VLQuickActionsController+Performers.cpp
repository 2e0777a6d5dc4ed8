/*
 * Carries out the action chosen for a palette item, with one perform method per kind of object.
 * Outside navigation, which goes by the object's name, a method first unpacks the record the item
 * represents and returns without a sound if there is none. Comparisons of the action's name then
 * pass the work to the main window, to the refs or remotes commands, to a shared controller or to
 * performRepositoryCommand() with a selector. A beep means the action is known but cannot apply to
 * this item; a name that no comparison matches does nothing.
 */
#include "VLQuickActionsController.h"

#include "KDResponderChain.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitTreeEntry.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfilesController.h"
#include "VLMainWindowController.h"
#include "VLOpenFileController.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItem.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLService.h"
#include "VLServicePullRequestController.h"
#include "VLServiceRepository.h"
#include "VLUserNotificationController.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Compares the whole name, case included, so a name that merely begins alike does not match.
bool is(const QString& action, const char* name)
{
    return action == QLatin1String(name);
}

// The file of the working tree the entry names, none for a bare repository, a path that leads
// out of the working tree (through "..", or a link) or a file that is not there.
std::optional<QUrl> workingTreeFileURL(const VLGitRepository& repository, const QString& filePath)
{
    if (repository.isBare() || repository.fileURL().isEmpty())
        return std::nullopt;
    // Canonical paths have their links resolved and are empty for something that does not exist.
    // The root needs this as much as the file: if the repository is itself opened through a link,
    // the two paths would otherwise not share a prefix.
    const QString root = QFileInfo(repository.fileURL().toLocalFile()).canonicalFilePath();
    const QFileInfo file(QDir(root).filePath(filePath));
    const QString resolved = file.canonicalFilePath();
    // The slash keeps neighbours out: with the root /work/app, the entry "../app2/x" resolves to
    // /work/app2/x, which starts with /work/app but not with /work/app/. An empty root has to be
    // refused on its own, because the prefix would shrink to "/" and match every absolute Unix
    // path.
    if (root.isEmpty() || resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    // The resolved path serves only the test. A link that stays inside the working tree is
    // returned under its own name, not as the file it points to.
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

} // namespace

// Navigation items are told apart by the object's name alone. Showing works for every place in the
// table below, the other actions for the working copy only.
void VLQuickActionsController::performNavigationAction(const QString& action, const Item& item)
{
    const QString uuid = repositoryUUID();
    const QString object = item->object() ? item->object()->name() : QString();
    VLMainWindowController& window = m_windowController;
    if (is(action, VLQuickActionNameShowInVelto)) {
        // A bare repository has no working copy to show; its window showed nothing and said nothing.
        const auto shown = repository();
        if (object == QLatin1String(VLQuickActionObjectNameWorkingCopy) && shown && shown->isBare()) {
            beep();
            return;
        }
        // The places differ only in which window method shows them and all take the UUID, so a new
        // place needs one row here. It also needs a row in the icon table of
        // VLQuickActionViewHelper, or it appears with the working copy icon.
        const std::pair<const char*, void (VLMainWindowController::*)(const QString&)> places[] = {
            {VLQuickActionObjectNameWorkingCopy,
             &VLMainWindowController::showWorkingCopyForRepositoryWithUUID},
            {VLQuickActionObjectNameHistory, &VLMainWindowController::showHistoryForRepositoryWithUUID},
            {VLQuickActionObjectNameStashes, &VLMainWindowController::showStashesForRepositoryWithUUID},
            {VLQuickActionObjectNamePullRequests,
             &VLMainWindowController::showPullRequestsForRepositoryWithUUID},
            {VLQuickActionObjectNameReflog, &VLMainWindowController::showReflogForRepositoryWithUUID},
            {VLQuickActionObjectNameSettings,
             &VLMainWindowController::showRepositorySettingsForRepositoryWithUUID},
        };
        for (const auto& [name, show] : places)
            if (object == QLatin1String(name))
                (window.*show)(uuid);
        return;
    }
    // For history, stashes and the other places, the actions below do nothing.
    if (object != QLatin1String(VLQuickActionObjectNameWorkingCopy))
        return;
    if (is(action, VLQuickActionNameRevealWorkingCopyInFinder))
        window.openInFinderForRepositoryWithUUID(uuid);
    else if (is(action, VLQuickActionNameOpenWorkingCopyInTerminal))
        window.openInTerminalForRepositoryWithUUID(uuid);
    else if (is(action, VLQuickActionNameCreateDiagnoseReport) && repository())
        VLGitRepositoryReportController(repository()).createReport(window.window());
}

void VLQuickActionsController::performBranchAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitBranch>>();
    const auto shown = repository();
    // Two levels can be null, the pointer to the record and the shared pointer it leads to, and
    // both are tested before the first use. The reference taken next does not copy the shared
    // pointer, so it relies on the item staying alive during the call.
    if (!record || !*record || !shown)
        return;
    const auto& branch = *record;
    // A detached HEAD has a commit but no branch: it shows as the sidebar's HEAD row shows it, it is
    // pushed as that revision, as the toolbar's Push offers it, and it has no name to copy, rename
    // or delete.
    if (branch->isDetached()) {
        // Every action that would need a ref name returns from this block. Checkout, merge, rebase
        // and creating a branch go on to the code below, where they use revision() and not
        // refName().
        if (is(action, VLQuickActionNameShowRevisionInHistory)) {
            KDResponderChain::sendAction(QStringLiteral("showHeadBranch:"), nullptr,
                                         m_windowController.window());
            return;
        }
        if (is(action, VLQuickActionNamePublishBranch) || is(action, VLQuickActionNamePushToBranch)) {
            performRepositoryCommand(QStringLiteral("pushRevision:"), branch->commitHash());
            return;
        }
        if (is(action, VLQuickActionNameCopyBranchName) || is(action, VLQuickActionNameRenameBranch) ||
            is(action, VLQuickActionNameDeleteBranch)) {
            beep();
            return;
        }
    }
    // HEAD merged into itself or rebased onto itself is nothing to do: its sheet had nothing to offer
    // and said the repository had no refs. Nor is checking it out again, as the sidebar's menu has it:
    // that asked to stash the local changes first, for a checkout that changes nothing.
    if (branch->isHead() &&
        (is(action, VLQuickActionNameMergeBranch) || is(action, VLQuickActionNameRebaseBranch) ||
         is(action, VLQuickActionNameCheckoutRevision))) {
        beep();
        return;
    }
    // The tests above have to stay ahead of this chain, which accepts the same action names and
    // would run them. HEAD still gets here for what makes sense on it, such as pushing, renaming
    // or creating a branch from it.
    auto& refs = VLRefsRepositoryCommands::forRepository(shown);
    // Commands that work on any commit get revision(), those that need a branch get refName(), and
    // delete and rename get the record itself. Swapping the two strings would still compile, since
    // both go into the same parameters.
    if (is(action, VLQuickActionNameShowRevisionInHistory))
        m_windowController.showBranchForRefName(branch->refName(), repositoryUUID());
    else if (is(action, VLQuickActionNameCheckoutRevision))
        refs.checkoutRevision(branch->revision());
    else if (is(action, VLQuickActionNameMergeBranch))
        performRepositoryCommand(QStringLiteral("mergeRevision:"), branch->revision());
    else if (is(action, VLQuickActionNameRebaseBranch))
        performRepositoryCommand(QStringLiteral("rebaseOnRevision:"), branch->revision());
    else if (is(action, VLQuickActionNameCreateNewBranch))
        refs.createNewBranch(branch->revision());
    else if (is(action, VLQuickActionNamePublishBranch))
        performRepositoryCommand(QStringLiteral("publishBranch:"), branch->refName());
    else if (is(action, VLQuickActionNamePushToBranch))
        performRepositoryCommand(QStringLiteral("pushBranch:"), branch->refName());
    else if (is(action, VLQuickActionNameDeleteBranch))
        refs.deleteBranches({branch});
    else if (is(action, VLQuickActionNameRenameBranch))
        refs.renameBranch(branch);
    else if (is(action, VLQuickActionNameCopyBranchName))
        copy(branch->refName(), tr("Copied Branch Name"), branch->refName());
}

void VLQuickActionsController::performRemoteBranchAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitRemoteBranch>>();
    const auto shown = repository();
    if (!record || !*record || !shown)
        return;
    const auto& remoteBranch = *record;
    auto& refs = VLRefsRepositoryCommands::forRepository(shown);
    // Merge and rebase use the same selectors as for a local branch, only with the remote branch's
    // revision. Checkout does not: it has its own command, which takes the whole record and not
    // just a revision.
    if (is(action, VLQuickActionNameShowRevisionInHistory))
        m_windowController.showRemoteBranchForRefName(remoteBranch->refName(), repositoryUUID());
    else if (is(action, VLQuickActionNameCheckoutRemoteBranch))
        refs.checkoutRemoteBranch(remoteBranch);
    else if (is(action, VLQuickActionNameTrackRemoteBranch))
        refs.trackRemoteBranch(remoteBranch);
    else if (is(action, VLQuickActionNameCreatePullRequest))
        createPullRequestFromRemoteBranch(*remoteBranch, shown);
    else if (is(action, VLQuickActionNameMergeBranch))
        performRepositoryCommand(QStringLiteral("mergeRevision:"), remoteBranch->revision());
    else if (is(action, VLQuickActionNameRebaseBranch))
        performRepositoryCommand(QStringLiteral("rebaseOnRevision:"), remoteBranch->revision());
    else if (is(action, VLQuickActionNameRenameRemoteBranch))
        performRepositoryCommand(QStringLiteral("renameRemoteBranch:"), remoteBranch->refName());
    else if (is(action, VLQuickActionNameDeleteRemoteBranch))
        performRepositoryCommand(QStringLiteral("deleteRemoteBranch:"), remoteBranch->refName());
    else if (is(action, VLQuickActionNameCopyRemoteBranchName))
        copy(remoteBranch->refName(), tr("Copied Remote Branch Name"), remoteBranch->refName());
}

void VLQuickActionsController::createPullRequestFromRemoteBranch(
    const VLGitRemoteBranch& remoteBranch, const std::shared_ptr<VLGitRepository>& shown)
{
    // Only a remote linked to a service repository whose service takes pull requests and which has
    // an account to make them with.
    const auto remote = remoteBranch.remote();
    // Each step yields null when the one before it did, so the single test of the service covers a
    // branch without a remote, a remote without a service repository and a service repository
    // without a service. It also means serviceRepository is not null where its account is asked
    // for.
    const auto serviceRepository = remote ? remote->serviceRepository() : nullptr;
    const auto service = serviceRepository ? serviceRepository->service() : nullptr;
    if (!service || !service->supportsPullRequests() || !serviceRepository->configuredAccount()) {
        beep();
        return;
    }
    VLServicePullRequestCreationInfo creationInfo;
    // The pull request names its branch by localRefName(), unlike the other remote branch actions,
    // which pass refName(). The remaining fields keep their defaults.
    creationInfo.branchRefName = remoteBranch.localRefName();
    VLServicePullRequestController::sharedController().createPullRequest(
        serviceRepository, shown, creationInfo, m_windowController.window());
}

void VLQuickActionsController::performTagAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitTag>>();
    const auto shown = repository();
    if (!record || !*record || !shown)
        return;
    const auto& tag = *record;
    // Showing and copying go by the tag's name. Checkout and a new branch need a revision, which
    // the repository and not the tag supplies, hence the calls to revisionForTag().
    if (is(action, VLQuickActionNameShowRevisionInHistory))
        m_windowController.showTagForRefName(tag->refName(), repositoryUUID());
    else if (is(action, VLQuickActionNameCheckoutRevision))
        VLRefsRepositoryCommands::forRepository(shown).checkoutRevision(shown->revisionForTag(*tag));
    else if (is(action, VLQuickActionNameCreateNewBranch))
        VLRefsRepositoryCommands::forRepository(shown).createNewBranch(shown->revisionForTag(*tag));
    else if (is(action, VLQuickActionNameCopyTagName))
        copy(tag->refName(), tr("Copied Tag Name"), tag->refName());
}

void VLQuickActionsController::performCommitAction(const QString& action, const Item& item)
{
    // A commit is held by value and not through a shared pointer, so one null test is enough here.
    const auto* commit = item->representedObjectAs<VLGitCommit>();
    const auto shown = repository();
    if (!commit || !shown)
        return;
    // Every command gets the full hash; the short one goes only to copy(), next to the full one.
    const QString hash = commit->commitHash();
    if (is(action, VLQuickActionNameShowCommitView))
        m_windowController.showCommitForRevision(hash, repositoryUUID());
    else if (is(action, VLQuickActionNameCopyCommitHash))
        copy(hash, tr("Copied Commit Hash"), commit->shortCommitHash());
    else if (is(action, VLQuickActionNameCreateTagForCommit))
        VLRefsRepositoryCommands::forRepository(shown).createNewTagFromRevision(hash);
    else if (is(action, VLQuickActionNameCreateBranchFromCommit))
        VLRefsRepositoryCommands::forRepository(shown).createNewBranch(hash);
    else if (is(action, VLQuickActionNameEditCommit))
        performRepositoryCommand(QStringLiteral("editRevision:"), hash);
    else if (is(action, VLQuickActionNameEditCommitMessage))
        performRepositoryCommand(QStringLiteral("editCommitMessageOfRevision:"), hash);
    else if (is(action, VLQuickActionNameOpenDiffTool)) {
        // The diff tool compares a commit with its first parent, the older side given first: a
        // merge with the parents A and B is compared as A to the merge, and B plays no part. A
        // root commit has no parent to compare with, so it beeps.
        const QStringList parents = commit->parentCommitHashes();
        if (parents.isEmpty())
            beep();
        else
            performRepositoryCommand(QStringLiteral("compareRevisions:"), QStringList{parents.first(), hash});
    }
}

void VLQuickActionsController::performStashAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitStash>>();
    const auto shown = repository();
    if (!record || !*record || !shown)
        return;
    // Deleting takes a list, so the one stash is wrapped in braces; applying takes the stash
    // itself.
    if (is(action, VLQuickActionNameApplyStash))
        VLRefsRepositoryCommands::forRepository(shown).applyStash(*record);
    else if (is(action, VLQuickActionNameDeleteStash))
        VLRefsRepositoryCommands::forRepository(shown).deleteStashes({*record});
}

void VLQuickActionsController::performTreeEntryAction(const QString& action, const Item& item)
{
    // The const inside the shared pointer belongs to the requested type. VLQuickActionViewHelper
    // asks for the same one, so a change to how entries are stored has to reach both.
    const auto* record = item->representedObjectAs<std::shared_ptr<const VLGitTreeEntry>>();
    const auto shown = repository();
    if (!record || !*record || !shown)
        return;
    const VLGitTreeEntry* const entry = record->get();
    // The entry does not say which revision it was listed from, so the item carries that in its
    // user info. A missing key gives an empty string, which matters only for showing the blob or
    // the blame.
    const QString revision = item->userInfo().value(QStringLiteral("revision")).toString();
    const QString uuid = repositoryUUID();
    if (is(action, VLQuickActionNameShowBlob) || is(action, VLQuickActionNameShowBlame)) {
        if (revision.isEmpty())
            beep();
        else if (is(action, VLQuickActionNameShowBlob))
            m_windowController.showRawFileForFilePath(entry->filePath(), revision, uuid);
        else
            m_windowController.showBlameForFilePath(entry->filePath(), revision, uuid);
    } else if (is(action, VLQuickActionNameShowFileHistory)) {
        // The history starts from HEAD's commit, not from the revision in the user info, and
        // therefore works for an item without one. If there is no head branch, an empty hash is
        // passed on.
        const auto head = shown->headBranch();
        m_windowController.showFileHistoryForFilePath(entry->filePath(),
                                                      head ? head->commitHash() : QString(), uuid);
    } else if (is(action, VLQuickActionNameShowInFinder) ||
               is(action, VLQuickActionNameOpenWithExternalEditor)) {
        // Finder and the editor need a file on disk. The entry may come from a revision whose file
        // has since been deleted or moved, and then there is no URL and it beeps.
        const auto fileURL = workingTreeFileURL(*shown, entry->filePath());
        if (!fileURL)
            beep();
        else if (is(action, VLQuickActionNameShowInFinder))
            VLOpenFileController::sharedController().openFilesInFinder({*fileURL});
        else
            VLOpenFileController::sharedController().openFileInEditor(*fileURL);
    } else if (is(action, VLQuickActionNameCopyFilePath)) {
        // Copies the path as the entry holds it, relative to the working tree. The file need not
        // exist, so this also works in a bare repository.
        copy(entry->filePath(), tr("Copied File Path"), entry->filePath());
    }
}

void VLQuickActionsController::performSubmoduleAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitSubmodule>>();
    if (!record || !*record || !repository())
        return;
    const auto& submodule = *record;
    if (is(action, VLQuickActionNameOpenSubmodule)) {
        // No sender is passed to validate(), so the submodule has to be set on the validator
        // first. Its repository is asked for only after the check has passed.
        VLGitOpenSubmoduleActionValidator validator(repository());
        validator.submodule = submodule;
        if (validator.validate(nullptr))
            m_windowController.showRepository(submodule->submoduleRepository());
        else
            beep();
    } else if (is(action, VLQuickActionNameShowSubmoduleSettings)) {
        // Needs no validation, so the settings can be opened even for a submodule that cannot
        // itself be opened.
        m_windowController.showSubmoduleSettingsForSubmoduleWithName(submodule->name(), repositoryUUID());
    }
}

void VLQuickActionsController::performRemoteAction(const QString& action, const Item& item)
{
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitRemote>>();
    if (!record || !*record || !repository())
        return;
    const auto& remote = *record;
    // Fetching and the settings look the remote up by name, while editing the URL works on the
    // record itself.
    if (is(action, VLQuickActionNameFetchRemote))
        performRepositoryCommand(QStringLiteral("fetchRemote:"), remote->name());
    else if (is(action, VLQuickActionNameShowRemoteSettings))
        m_windowController.showRemoteSettingsForRemoteWithName(remote->name(), repositoryUUID());
    else if (is(action, VLQuickActionNameEditConnectionSettings))
        VLRemotesRepositoryCommands::forRepository(repository()).editFetchURLForRemote(remote);
}

void VLQuickActionsController::performUserProfileAction(const QString& action, const Item& item)
{
    // The repository is left out of this test, unlike in the other methods that unpack a record,
    // because the global user can be changed from a window that has none.
    const auto* record = item->representedObjectAs<std::shared_ptr<VLGitUserProfile>>();
    if (!record || !*record)
        return;
    // Only a reference here, but the callbacks below capture the shared pointer by value. The
    // profile thus outlives this call and the item until git has finished.
    const auto& profile = *record;
    const QString fingerprint = profile->gpgKeyFingerprint();
    if (is(action, VLQuickActionNameSetAsCommitterIdentity)) {
        // A window without a repository has no repository to give an identity.
        const auto shown = repository();
        if (!shown) {
            beep();
            return;
        }
        // As from the identity menu: a keyless profile takes the repository's key away. Told once
        // git wrote it, as the global user is.
        VLGitRepositoryController::sharedControllerForRepository(shown)->setRepositoryUserName(
            profile->name(), profile->email(), fingerprint, {}, [profile] {
                // Uses only the captured profile and the static tr(), never this controller, which
                // need not exist any more when git is done.
                VLUserNotificationController::sharedController().postUserNotificationWithTitle(
                    tr("Changed Committer Identity"),
                    tr("New identity: “%1 <%2>”").arg(profile->name(), profile->email()));
            });
    } else if (is(action, VLQuickActionNameSetAsGlobalUser)) {
        // Only once git wrote it: a configuration git refused says so in an alert, and the
        // notification beside it said the user had changed.
        VLGitUserProfilesController::sharedController().activateGitUserProfile(
            profile, nullptr, m_windowController.window(), [profile](const ErrorPtr& error) {
                // A null error means success; on failure this callback stays silent.
                if (!error)
                    VLUserNotificationController::sharedController().postUserNotificationWithTitle(
                        tr("Changed Global User"),
                        tr("New user: “%1 <%2>”").arg(profile->name(), profile->email()));
            });
    }
}
