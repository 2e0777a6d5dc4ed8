/*
 * Fills a menu with the revisions a submodule can be switched to. makeMenuItems() starts a chain
 * of reloads on the submodule's own repository: branches, then tags, then remote branches, each
 * step starting the next on the main queue. Only the last step adds items, through
 * addRevisionItem(), and then calls the completion handler. Reload errors are ignored, so a failed
 * list does not stop the chain.
 */
#include "VLSubmoduleCheckoutMenuGenerator.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitCheckoutSubmoduleRevisionActionValidator.h"
#include "VLGitHelpers.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitTagManager.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QPointer>
#include <algorithm>
#include <utility>

VLSubmoduleCheckoutMenuGenerator::VLSubmoduleCheckoutMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule)
    : m_submodule(std::move(submodule))
{
}

void VLSubmoduleCheckoutMenuGenerator::makeMenuItems()
{
    // The only test for a null submodule; the later steps rely on it and use m_submodule directly.
    const auto own = m_submodule ? m_submodule->submoduleRepository() : nullptr;
    if (!own)
        return;
    QPointer<VLSubmoduleCheckoutMenuGenerator> generator(this);
    VLGitBranchManager::managerWithRepository(own)->reloadWithCompletionHandler([generator](const ErrorPtr&) {
        // The pointer is tested inside the queued block because the generator can be deleted while
        // the block waits. The chain then simply ends.
        MainQueue::async([generator] {
            if (generator)
                generator->menuGeneratorDidFinishReloadingBranches();
        });
    });
}

void VLSubmoduleCheckoutMenuGenerator::addRevisionItem(const QString& title, const QString& revision,
                                                       bool isCheckedOut)
{
    // The item's closure keeps neither the repository nor the submodule alive. It looks the
    // submodule up again by name when chosen, and does nothing if either is gone by then.
    const std::weak_ptr<VLGitRepository> weakRepository = m_submodule->repository();
    const QString name = m_submodule->name();
    QAction* item = addMenuItemWithTitle(title, [weakRepository, name, revision](QAction*) {
        const auto repository = weakRepository.lock();
        if (const auto submodule = repository ? repository->submoduleForName(name) : nullptr)
            VLSubmodulesRepositoryCommands::forRepository(repository)
                .checkoutSubmoduleRevision(submodule, revision);
    });
    // Named and carrying its revision for the window's validation.
    item->setObjectName(QStringLiteral("checkoutSubmoduleRevision:"));
    item->setData(revision);
    item->setCheckable(true);
    item->setChecked(isCheckedOut);
    VLGitCheckoutSubmoduleRevisionActionValidator validator(m_submodule->repository());
    validator.submodule = m_submodule;
    // The checked-out revision is ticked but can't be chosen again. The others depend on the
    // validator's state checks, made once as the item is created.
    item->setEnabled(!isCheckedOut && validator.validateBefore(nullptr));
}

void VLSubmoduleCheckoutMenuGenerator::menuGeneratorDidFinishReloadingBranches()
{
    VL_ASSERT_MAIN_THREAD();
    // Fetched again at each step instead of being captured, as the repository may have gone away
    // during the reload.
    const auto own = m_submodule->submoduleRepository();
    if (!own)
        return;
    QPointer<VLSubmoduleCheckoutMenuGenerator> generator(this);
    VLGitTagManager::managerWithRepository(own)->reloadWithCompletionHandler([generator](const ErrorPtr&) {
        MainQueue::async([generator] {
            if (generator)
                generator->menuGeneratorDidFinishReloadingTags();
        });
    });
}

void VLSubmoduleCheckoutMenuGenerator::menuGeneratorDidFinishReloadingTags()
{
    VL_ASSERT_MAIN_THREAD();
    const auto own = m_submodule->submoduleRepository();
    if (!own)
        return;
    QPointer<VLSubmoduleCheckoutMenuGenerator> generator(this);
    VLGitRemoteManager::managerWithRepository(own)->reloadWithCompletionHandler([generator](const ErrorPtr&) {
        MainQueue::async([generator] {
            if (generator)
                generator->menuGeneratorDidFinishReloadingRemoteBranches();
        });
    });
}

// Every list is read by now: the items are made at once, so that the HEAD is marked only once.
void VLSubmoduleCheckoutMenuGenerator::menuGeneratorDidFinishReloadingRemoteBranches()
{
    VL_ASSERT_MAIN_THREAD();
    const auto own = m_submodule->submoduleRepository();
    if (!own)
        return;
    const auto head = own->headBranch();
    // Empty for a detached or missing HEAD. This decides how the current revision is marked: by
    // branch name if set, else by commit hash.
    const QString headBranchName = head && !head->isDetached() ? head->refName() : QString();
    const QString headCommitHash = head ? head->commitHash() : m_submodule->commitHash();
    const auto tags = own->allTagsSortedByName();
    const bool atTag = std::any_of(tags.cbegin(), tags.cend(),
                                   [&](const auto& tag) { return tag->commitHash() == headCommitHash; });
    // Adds an item for a HEAD that no other item would mark. On branch "main" the branch is
    // ticked; detached on the commit of tag "v1" the tag is ticked; detached on an untagged
    // commit, this item at the top is.
    if (headBranchName.isEmpty() && !headCommitHash.isEmpty() && !atTag)
        addRevisionItem(VLGitHelpers::makeShortObjectHash(headCommitHash), headCommitHash, true);
    const auto addGroup = [this](const QString& title) {
        // The separator goes between groups only, so a menu that starts with a heading has no line
        // above it.
        if (!menuItems().isEmpty())
            addSeparatorMenuItem();
        addMenuItemWithTitle(title)->setEnabled(false);
    };
    bool first = true;
    for (const auto& branch : own->allBranchesSortedByName()) {
        if (branch->isDetached())
            continue;
        // True on the first pass only, so a group without entries gets no heading. The detached
        // entry is skipped before this, or it could leave a heading with nothing below.
        if (std::exchange(first, false))
            addGroup(tr("Branches"));
        addRevisionItem(branch->refName(), branch->refName(), branch->refName() == headBranchName);
    }
    // A newer commit of the submodule's remote is reached through its remote branch; checking one
    // out leaves the submodule on that commit, detached, as an update would.
    auto remoteBranches = own->allRemoteBranches();
    // Plain comparison by character code, so upper case sorts before lower case: "Z" comes before
    // "a".
    std::sort(remoteBranches.begin(), remoteBranches.end(),
              [](const auto& a, const auto& b) { return a->refName() < b->refName(); });
    first = true;
    for (const auto& branch : remoteBranches) {
        if (std::exchange(first, false))
            addGroup(tr("Remote Branches"));
        // Shows the short name but checks out the full one. It is not ticked even when HEAD is on
        // the same commit.
        addRevisionItem(branch->refName(), branch->fullRefName(), false);
    }
    first = true;
    for (const auto& tag : tags) {
        if (std::exchange(first, false))
            addGroup(tr("Tags"));
        // While HEAD is on a branch no tag is ticked, even one on the same commit. When detached,
        // all tags on that commit are ticked.
        addRevisionItem(tag->refName(), tag->refName(),
                        headBranchName.isEmpty() && tag->commitHash() == headCommitHash);
    }
    // A disabled entry keeps the menu from opening empty.
    if (menuItems().isEmpty())
        addMenuItemWithTitle(tr("No revisions"))->setEnabled(false);
    // Called last, when the items are complete.
    if (completionHandler())
        completionHandler()(nullptr);
}
