/*
 * Pairs each remote command's name with a check that answers whether the item sending it may act.
 * The checks are closures that build their validator and ask for repository() at the moment they
 * run, so no validator or verdict is kept between two checks. Commands that depend on the
 * repository alone ignore the item; the others first read the branch, branches or remotes it
 * carries and judge those too.
 */
#include "VLRemoteActionSenderValidator.h"

#include "VLGitBranch.h"
#include "VLGitDeleteRemoteBranchActionValidator.h"
#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitPullRemoteActionValidator.h"
#include "VLGitPullSource.h"
#include "VLGitPushActionValidator.h"
#include "VLGitPushToGerritRemoteActionValidator.h"
#include "VLGitQuickPullActionValidator.h"
#include "VLGitQuickPushActionValidator.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRenameRemoteBranchActionValidator.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"

#include <QAction>
#include <algorithm>

namespace {

bool isMenuItem(const QAction* item)
{
    // Toolbar items carry no object; the menus' do.
    return item && item->data().isValid();
}

// git-svn rebases the head branch onto the SVN branch its history came from, whichever branch the
// item names: an item may pull only what the Pull sheet would let the user choose.
bool isChoosablePullSource(const VLGitRepository& repository, const VLGitRemoteBranch& branch)
{
    // The first source with the same full ref name decides; sources without a ref are passed over.
    for (const VLGitPullSource& source : VLGitPullSource::allPullSourcesForHeadBranchOfRepository(repository))
        if (source.ref() && source.ref()->fullRefName() == branch.fullRefName())
            return source.isAvailable();
    // A branch that is not among the sources is not held back here, so the pull validator's
    // verdict stands alone.
    return true;
}

} // namespace

void VLRemoteActionSenderValidator::registerActions()
{
    // Takes a factory rather than a validator, so that every check starts from a fresh one.
    const auto byValidator = [this](auto makeValidator) {
        // The factory is captured by value: byValidator has long returned when the closure runs.
        return [this, makeValidator](QAction*) { return makeValidator().validateBefore(nullptr); };
    };
    for (const char* action : {"fetch:", "quickFetch:", "fetchRemote:", "fetchAllRemotes:", "pruneRemote:"})
        registerAction(QString::fromLatin1(action),
                       byValidator([this] { return VLGitFetchRemoteActionValidator(repository()); }));
    // An item without remotes, or with an empty list, stays off before the repository is even
    // asked.
    registerAction(QStringLiteral("deleteRemotes:"), [this](QAction* item) {
        const auto remotes = VLMenuItem::remotesValue(item);
        return isMenuItem(item) && remotes && !remotes->isEmpty() &&
               VLGitActionValidator(repository()).validateBefore(nullptr);
    });
    for (const char* action : {"renameRemote:", "addRemote:", "addSVNRemote:"})
        registerAction(QString::fromLatin1(action),
                       byValidator([this] { return VLGitActionValidator(repository()); }));
    registerAction(QStringLiteral("pull:"),
                   byValidator([this] { return VLGitPullRemoteActionValidator(repository()); }));
    for (const char* action : {"pullRemoteBranch:", "quickPullRemoteBranch:"})
        registerAction(QString::fromLatin1(action), [this](QAction* item) {
            // A toolbar item yields no branch and is judged by the pull validator alone; a menu
            // item's branch must also be choosable.
            const auto branch = isMenuItem(item) ? VLMenuItem::remoteBranchValue(item) : nullptr;
            return VLGitPullRemoteActionValidator(repository()).validateBefore(nullptr) &&
                   (!branch || isChoosablePullSource(*repository(), *branch));
        });
    registerAction(QStringLiteral("quickPull:"),
                   byValidator([this] { return VLGitQuickPullActionValidator(repository()); }));
    // The three share one check: the remote or revision an item carries does not count here.
    for (const char* action : {"push:", "pushToGerritRemote:", "pushRevision:"})
        registerAction(QString::fromLatin1(action),
                       byValidator([this] { return VLGitPushActionValidator(repository()); }));
    // The branch the item carries, else the head branch, to the remote it tracks under its name.
    registerAction(QStringLiteral("quickPushToGerritRemote:"), [this](QAction* item) {
        auto branch = VLMenuItem::valueForClass<VLGitBranch>(item);
        if (!branch)
            branch = repository()->headBranch();
        // Without a branch on the item or a head branch there is no name to push, and the lines
        // below would dereference null.
        if (!branch)
            return false;
        VLGitPushToGerritRemoteActionValidator validator(repository());
        // All three values must be set before validate(). A branch "topic" tracking "origin" gives
        // revision "topic", the remote found for "origin" and ref name "topic".
        validator.setRevision(branch->refName());
        validator.setRemote(repository()->remoteForName(branch->trackedRemoteName()));
        validator.setRefName(branch->refName());
        return validator.validate(nullptr);
    });
    registerAction(QStringLiteral("quickPush:"),
                   byValidator([this] { return VLGitQuickPushActionValidator(repository()); }));
    registerAction(QStringLiteral("deleteRemoteBranches:"), [this](QAction* item) {
        const auto branches = isMenuItem(item) ? VLMenuItem::remoteBranchesValue(item) : std::nullopt;
        // Each branch gets its own validator, and the search stops at the first that passes: of
        // three branches, one deletable is enough. An empty list gives false, as does an item
        // without data.
        return branches && std::any_of(branches->cbegin(), branches->cend(), [this](const auto& branch) {
                   VLGitDeleteRemoteBranchActionValidator validator(repository());
                   validator.remoteBranch = branch;
                   return validator.validateBefore(nullptr);
               });
    });
    registerAction(QStringLiteral("renameRemoteBranch:"), [this](QAction* item) {
        VLGitRenameRemoteBranchActionValidator validator(repository());
        validator.remoteBranch = VLMenuItem::remoteBranchValue(item);
        return validator.validateBefore(nullptr);
    });
    // Enabled whatever the item carries, even nothing.
    registerAction(QStringLiteral("trackRemoteBranch:"), [](QAction*) { return true; });
    registerAction(QStringLiteral("revealRemoteInBrowser:"), [](QAction* item) { return isMenuItem(item); });
}
