/*
 * Builds the context menu for the commits held in m_commits, in one form for a single commit and
 * another for several. The items carry their command as an action string in objectName and their
 * commits or hashes as the represented object, so no command is carried out here. Both validation
 * and triggering look that string up again through targetForAction, which asks the list before the
 * window's responder chain. What is offered depends on m_head, on m_behindCommitHashes and on
 * m_headCommitHashes. Alternate items sit hidden directly after their main item until
 * showAlternates swaps the two.
 */
#include "VLHistoryMenuGenerator.h"

#include "KDResponder.h"
#include "KDResponderChain.h"
#include "VLMenuItem.h"

#include <QPointer>

namespace {
// Dynamic property that marks an alternate. An action without it returns an invalid QVariant,
// which reads as false, so showAlternates passes over ordinary items.
constexpr char AlternateProperty[] = "VLIsAlternateMenuItem";

// Keeps the order of the commits, so the hashes handed to a command follow the order of m_commits.
QStringList hashesOf(const QList<VLGitCommit>& commits)
{
    QStringList hashes;
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    return hashes;
}
} // namespace

VLHistoryMenuGenerator::VLHistoryMenuGenerator(QWidget* window, KDResponder* list)
    : m_window(window)
    , m_list(list)
{
}

bool VLHistoryMenuGenerator::commitIsBehind(const VLGitCommit& commit) const
{
    return m_behindCommitHashes.contains(commit.commitHash());
}

// True only when not a single commit is on the branch; an empty list also gives true. It is not
// the opposite of "all on the branch": a mixed selection fails both tests.
bool VLHistoryMenuGenerator::commitsAreBehind(const QList<VLGitCommit>& commits) const
{
    return std::all_of(commits.begin(), commits.end(),
                       [this](const VLGitCommit& commit) { return commitIsBehind(commit); });
}

QString VLHistoryMenuGenerator::copyCommitHashMenuItemTitle(qsizetype count)
{
    return count == 1 ? tr("Copy Commit Hash to Clipboard")
                      : tr("Copy %1 Commit Hashes to Clipboard").arg(count);
}

// Sets the enabled state from the responder that would perform the command now; without such a
// responder the item is disabled.
void VLHistoryMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        // Items from addDisabledItem have no object name, so they are skipped here and stay
        // disabled.
        if (item->isSeparator() || item->objectName().isEmpty())
            continue;
        KDResponder* target = targetForAction(item->objectName());
        item->setEnabled(target && target->validateUserInterfaceItem(item));
    }
}

KDResponder* VLHistoryMenuGenerator::targetForAction(const QString& action) const
{
    // The list comes first, so its commands work wherever the chain lookup from the window would
    // lead.
    if (m_list && m_list->respondsToAction(action))
        return m_list;
    return KDResponderChain::targetForAction(action, m_window);
}

// With no commits nothing is added and the menu gets no items from here.
void VLHistoryMenuGenerator::makeMenuItems()
{
    if (m_commits.size() == 1)
        makeMenuForCommit(m_commits.first());
    else if (m_commits.size() > 1)
        makeMenuForCommits(m_commits);
}

QAction* VLHistoryMenuGenerator::addCommand(const QString& title, const QString& action,
                                            const QVariant& representedObject)
{
    // The guarded pointer turns null when the window is destroyed, and a late trigger then returns
    // before any lookup starts from that window.
    const QPointer<QWidget> window = m_window;
    QAction* item = addMenuItemWithTitle(
        title,
        [this, window](QAction* sender) {
            if (!window)
                return;
            // The target is looked up at the moment of triggering, not when the menu is made, so
            // it can differ from the one that validated the item.
            if (KDResponder* target = targetForAction(sender->objectName()))
                target->performAction(sender->objectName(), sender);
        },
        representedObject);
    // The name is what validateMenuItems, targetForAction and the trigger above work from; without
    // it the item would be skipped by validation and find no command.
    item->setObjectName(action);
    return item;
}

void VLHistoryMenuGenerator::addDisabledItem(const QString& title)
{
    addMenuItemWithTitle(title)->setEnabled(false);
}

// Keeps the title in place either way. When disabled, the item gets neither action nor represented
// object, so later validation cannot enable it.
void VLHistoryMenuGenerator::addBranchCommand(bool isOnBranch, const QString& title, const QString& action,
                                              const QVariant& representedObject)
{
    if (isOnBranch)
        addCommand(title, action, representedObject);
    else
        addDisabledItem(title);
}

// Call it right after adding the item it replaces: the pairing is by position alone, and an item
// put between them would be the one swapped out.
void VLHistoryMenuGenerator::addAlternate(QAction* item)
{
    item->setProperty(AlternateProperty, true);
    item->setVisible(false);
}

void VLHistoryMenuGenerator::showAlternates(bool showsAlternates)
{
    // Qt menus have no alternates: the item before an alternate gives way to it while Alt is held.
    const QList<QAction*> items = menuItems();
    // Starts at 1 because an alternate needs an item before it. Two alternates in a row would not
    // work, as the second would also set the visibility of the first.
    for (qsizetype index = 1; index < items.size(); ++index) {
        if (items[index]->property(AlternateProperty).toBool()) {
            items[index]->setVisible(showsAlternates);
            items[index - 1]->setVisible(!showsAlternates);
        }
    }
}

void VLHistoryMenuGenerator::makeMenuForCommit(const VLGitCommit& commit)
{
    const QString hash = commit.commitHash();
    const QString name = commit.shortCommitHash();
    // Copying hashes and rebasing take a list even for one commit, the same form
    // makeMenuForCommits passes. Reverting and cherry-picking get a bare commit here and a list
    // there, so their receivers meet both types.
    const QVariant commits = QVariant::fromValue(QList<VLGitCommit>{commit});
    addCommand(copyCommitHashMenuItemTitle(1), QStringLiteral("copyRevisionsToClipboard:"), commits);
    addCommand(tr("Copy Commit Info to Clipboard"), QStringLiteral("copyCommitInfoToClipboard:"),
               QVariant::fromValue(commit));
    addSeparatorMenuItem();
    addCommand(tr("Check Out “%1”").arg(name), QStringLiteral("checkout:"), hash);
    addSeparatorMenuItem();
    addCommand(tr("Reset HEAD to “%1”…").arg(name), QStringLiteral("resetToRevision:"), hash);
    if (m_head) {
        // A commit only the upstream has is not on the branch: git could neither revert nor
        // rewrite it there.
        const bool isOnBranch = !commitIsBehind(commit);
        addBranchCommand(isOnBranch, tr("Revert “%1”…").arg(name), QStringLiteral("revertRevisions:"),
                         QVariant::fromValue(commit));
        // Cherry-picking is offered just where reverting is disabled: a commit already on the
        // branch gets no such item at all.
        if (!isOnBranch)
            addCommand(tr("Cherry-Pick “%1”…").arg(name), QStringLiteral("cherryPickRevisions:"),
                       QVariant::fromValue(commit));
        addBranchCommand(isOnBranch, tr("Rebase “%1” Onto…").arg(name), QStringLiteral("rebaseOnto:"),
                         commits);
        addSeparatorMenuItem();
        addBranchCommand(isOnBranch, tr("Amend “%1”").arg(name), QStringLiteral("amendRevision:"), hash);
        addBranchCommand(isOnBranch, tr("Edit “%1”").arg(name), QStringLiteral("editRevision:"), hash);
        addBranchCommand(isOnBranch, tr("Edit Commit Message of “%1”…").arg(name),
                         QStringLiteral("editCommitMessageOfRevision:"), hash);
        addBranchCommand(isOnBranch, tr("Delete “%1”…").arg(name), QStringLiteral("deleteRevisions:"),
                         QStringList{hash});
    } else {
        addDisabledItem(tr("Revert…"));
        // Picked onto itself, HEAD's commit would bring nothing and leave git's cherry-pick stopped.
        if (m_headCommitHashes.contains(hash))
            addDisabledItem(tr("Cherry-Pick “%1”…").arg(name));
        else
            addCommand(tr("Cherry-Pick “%1”…").arg(name), QStringLiteral("cherryPickRevisions:"),
                       QVariant::fromValue(commit));
    }
    addSeparatorMenuItem();
    addCommand(tr("Create New Branch from “%1”…").arg(name), QStringLiteral("createNewBranchFromRevision:"),
               hash);
    addCommand(tr("Create New Tag from “%1”…").arg(name), QStringLiteral("createNewTagFromRevision:"), hash);
    addCommand(tr("Push “%1” To…").arg(name), QStringLiteral("pushRevision:"), hash);
    addSeparatorMenuItem();
    addCommand(tr("Save Patch for “%1”…").arg(name), QStringLiteral("savePatch:"), hash);
    addAlternate(
        addCommand(tr("Quick Save Patch for “%1”").arg(name), QStringLiteral("quickSavePatch:"), hash));
    addCommand(tr("Export Files from “%1”…").arg(name), QStringLiteral("exportRevision:"), hash);
    addCommand(tr("Compare “%1” to Revision…").arg(name), QStringLiteral("compareRevisions:"),
               QStringList{hash});
    addCommand(tr("Browse Files at “%1”").arg(name), QStringLiteral("showTreeAtRevision:"),
               VLMenuItem::Payload{hash, {}, {}}.value());
}

void VLHistoryMenuGenerator::makeMenuForCommits(const QList<VLGitCommit>& commits)
{
    const qsizetype count = commits.size();
    const QStringList hashes = hashesOf(commits);
    const QVariant all = QVariant::fromValue(commits);
    addCommand(copyCommitHashMenuItemTitle(count), QStringLiteral("copyRevisionsToClipboard:"), all);
    addCommand(tr("Copy Commit Info to Clipboard"), QStringLiteral("copyCommitInfoToClipboard:"), all);
    addSeparatorMenuItem();
    addDisabledItem(tr("Check Out Revision…"));
    addSeparatorMenuItem();
    addDisabledItem(tr("Reset HEAD…"));
    if (m_head) {
        // Of three commits with one behind, areOnBranch is false and commitsAreBehind is false
        // too: revert, rebase, delete, squash and fixup are disabled, and no cherry-pick item
        // appears.
        const bool areOnBranch =
            std::none_of(commits.begin(), commits.end(),
                         [this](const VLGitCommit& commit) { return commitIsBehind(commit); });
        addBranchCommand(areOnBranch, tr("Revert %1 Revisions…").arg(count),
                         QStringLiteral("revertRevisions:"), all);
        if (commitsAreBehind(commits))
            addCommand(tr("Cherry-Pick %1 Revisions…").arg(count), QStringLiteral("cherryPickRevisions:"),
                       all);
        addBranchCommand(areOnBranch, tr("Rebase %1 Revisions Onto…").arg(count),
                         QStringLiteral("rebaseOnto:"), all);
        addSeparatorMenuItem();
        addBranchCommand(areOnBranch, tr("Delete %1 Revisions…").arg(count),
                         QStringLiteral("deleteRevisions:"), hashes);
        addBranchCommand(areOnBranch, tr("Squash %1 Revisions…").arg(count),
                         QStringLiteral("squashRevisions:"), hashes);
        addBranchCommand(areOnBranch, tr("Fixup %1 Revisions…").arg(count), QStringLiteral("fixupRevisions:"),
                         hashes);
    } else {
        addDisabledItem(tr("Revert…"));
        // One commit of HEAD among the selection is enough to disable picking them all.
        if (std::any_of(hashes.cbegin(), hashes.cend(),
                        [this](const QString& hash) { return m_headCommitHashes.contains(hash); }))
            addDisabledItem(tr("Cherry-Pick %1 Revisions…").arg(count));
        else
            addCommand(tr("Cherry-Pick %1 Revisions…").arg(count), QStringLiteral("cherryPickRevisions:"),
                       all);
    }
    addSeparatorMenuItem();
    addDisabledItem(tr("Create New Branch…"));
    addDisabledItem(tr("Create New Tag…"));
    addSeparatorMenuItem();
    addCommand(tr("Save Patch for %1 Revisions…").arg(count), QStringLiteral("savePatch:"), hashes);
    addAlternate(addCommand(tr("Quick Save Patch for %1 Revisions").arg(count),
                            QStringLiteral("quickSavePatch:"), hashes));
    addSeparatorMenuItem();
    // For a selection of A then B, the main item reads "Compare B to A" and passes {B, A}; its
    // alternate passes {A, B}. The order of the hashes has to match the title.
    if (count == 2) {
        const VLGitCommit& upper = commits[0];
        const VLGitCommit& lower = commits[1];
        addCommand(tr("Compare “%1” to “%2”…").arg(lower.shortCommitHash(), upper.shortCommitHash()),
                   QStringLiteral("compareRevisions:"), QStringList{lower.commitHash(), upper.commitHash()});
        addAlternate(addCommand(
            tr("Compare “%1” to “%2”…").arg(upper.shortCommitHash(), lower.shortCommitHash()),
            QStringLiteral("compareRevisions:"), QStringList{upper.commitHash(), lower.commitHash()}));
    } else {
        addDisabledItem(tr("Compare Revisions…"));
    }
}
