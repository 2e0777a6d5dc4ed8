/*
 * Decides whether each working tree command is enabled, by registering a validation function under
 * each action name. When an item is validated, its function finds the entries concerned, taken
 * from the item itself or else from the selection stored in this object, and tests them. Many
 * commands leave the verdict to a git action validator through two templates, one for a list of
 * entries and one for exactly one entry; others test the entries' states directly. Helpers at the
 * top cover submodules, whose inner changes git's file commands treat differently from those of
 * plain files.
 */
#include "VLWorkingTreeActionSenderValidator.h"

#include "VLDiffRepositoryCommands.h"
#include "VLGitActionValidator.h"
#include "VLGitBlameWorkingTreeEntryActionValidator.h"
#include "VLGitDeleteEntriesActionValidator.h"
#include "VLGitMoveEntryActionValidator.h"
#include "VLGitRecreateUnmergedEntriesActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitResolveUnmergedEntriesActionValidator.h"
#include "VLGitRestoreUnmergedEntriesActionValidator.h"
#include "VLGitRevertEntriesActionValidator.h"
#include "VLGitSetAssumeUnchangedEntriesActionValidator.h"
#include "VLGitShowFileWorkingTreeEntryActionValidator.h"
#include "VLGitStageAllEntriesActionValidator.h"
#include "VLGitStageEntriesActionValidator.h"
#include "VLGitUnsetAssumeUnchangedEntriesActionValidator.h"
#include "VLGitUnstageAllEntriesActionValidator.h"
#include "VLGitUnstageEntriesActionValidator.h"
#include "VLGitUntrackEntriesActionValidator.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingCopySubmoduleCommands.h"
#include "VLWorkingTreeMenuItemValues.h"

#include <QAction>
#include <QFileInfo>

namespace {

// Entries whose file is gone, such as deleted ones, are not counted.
qsizetype countOfOpenableEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    return std::ranges::count_if(entries, &VLGitWorkingTreeEntry::isOnDisk);
}

bool isExistingFolder(const VLGitWorkingTreeEntry& entry)
{
    // Asks the file system and not the entry, so a path that no longer exists is not a folder.
    return QFileInfo(entry.absoluteFilePath()).isDir();
}

// git stashes and checks out a submodule's commit, never the files inside it: submodules changed
// only inside, at the commit the index records, give it nothing to take.
bool areChangedOnlyInsideSubmodules(const QList<VLGitWorkingTreeEntry>& entries)
{
    // True for an empty list as well, so callers that negate it also turn the command off for an
    // empty selection. One ordinary modified file beside a dirty submodule makes it false.
    return std::all_of(entries.begin(), entries.end(), [](const VLGitWorkingTreeEntry& entry) {
        // A staged change means the index records another commit for the submodule, which git can
        // take.
        return entry.currentStatus() == VLGitFileStatus::DirtySubmodule && !entry.hasStagedChanges();
    });
}

// Reverting a submodule added or moved since the commit removes its folder, and with it the
// submodule's own uncommitted work, which no undo brings back (Move to Trash refuses it too).
bool removesWorkInsideSubmodules(const QList<VLGitWorkingTreeEntry>& entries)
{
    // A single such entry is enough to refuse the whole selection. A submodule that has inner
    // changes but was neither added nor renamed does not count, because its folder stays.
    return std::any_of(entries.begin(), entries.end(), [](const VLGitWorkingTreeEntry& entry) {
        return entry.isSubmodule() && entry.hasChangesInsideSubmodule() &&
               (entry.isAdded() || entry.isRenamed());
    });
}

} // namespace

std::optional<QList<VLGitWorkingTreeEntry>>
VLWorkingTreeActionSenderValidator::workingTreeEntriesForItem(const QAction* item) const
{
    // Entries on the item win over the stored selection, even when they are an empty list. The
    // result is without a value only if neither source has one, which callers tell apart from an
    // empty list.
    if (auto entries = VLWorkingTreeMenuItemValues::workingTreeEntriesValue(item))
        return entries;
    return m_workingTreeEntries;
}

std::optional<VLGitWorkingTreeEntry>
VLWorkingTreeActionSenderValidator::singleEntryForItem(const QAction* item) const
{
    const auto entries = workingTreeEntriesForItem(item);
    // None, an empty list and several entries all give the same answer: no single entry.
    if (!entries || entries->size() != 1)
        return std::nullopt;
    return entries->first();
}

// Works for a validator that is built from a repository and offers setEntries() and validate().
// The optional is passed on as it is, so the validator itself judges a missing selection. Defined
// in this .cpp, the template can be used only here.
template <class Validator> bool VLWorkingTreeActionSenderValidator::entriesValidate(const QAction* item) const
{
    Validator validator(repository());
    validator.setEntries(workingTreeEntriesForItem(item));
    return validator.validate();
}

template <class Validator>
bool VLWorkingTreeActionSenderValidator::singleEntryValidates(const QAction* item) const
{
    const auto entry = singleEntryForItem(item);
    // Unlike the list variant, this refuses without asking the validator unless there is exactly
    // one entry.
    if (!entry)
        return false;
    Validator validator(repository());
    validator.setWorkingTreeEntry(entry);
    return validator.validate();
}

void VLWorkingTreeActionSenderValidator::registerActions(const QStringList& actions,
                                                         const std::function<bool(QAction*)>& validation)
{
    // The names in the list share one function, so it must hold for all of them. The functions
    // registered below capture this object and must not be called after it is gone.
    for (const QString& action : actions)
        VLActionSenderValidator::registerAction(action, validation);
}

bool VLWorkingTreeActionSenderValidator::validateSavePartialStash(const QAction* item) const
{
    const auto entries = workingTreeEntriesForItem(item);
    // A partial stash needs named files: a missing or empty selection does not stand for
    // everything.
    if (!entries || entries->isEmpty())
        return false;
    // git stashes neither a conflict nor an ignored file.
    if (std::any_of(entries->begin(), entries->end(), [](const VLGitWorkingTreeEntry& entry) {
            return entry.isUnmerged() || entry.isIgnored();
        }))
        return false;
    // Only a selection made up wholly of such submodules is refused; one ordinary changed file
    // beside them gives git something to stash.
    if (areChangedOnlyInsideSubmodules(*entries))
        return false;
    // Before the first commit git has nothing to stash against.
    VLGitActionValidator validator(repository());
    // These ask about the repository as a whole and not about the chosen entries; the chain stops
    // at the first one that fails.
    return validator.validateBefore(nullptr) && validator.validateRepositoryIsNotEmpty(nullptr) &&
           validator.validateWorkingCopy(nullptr) && validator.validateWorkingCopyIsNotUpdating(nullptr) &&
           validator.validateWorkingCopyHasChanges(nullptr);
}

// No action name occurs in two of these groups, so their order does not matter.
void VLWorkingTreeActionSenderValidator::registerActions()
{
    registerOpenActions();
    registerStagingActions();
    registerEntryActions();
    registerConflictActions();
    registerStashAndPatchActions();
    registerIgnoreActions();
    registerLFSActions();
    registerFileViewActions();
    registerCompareActions();
}

// The working-tree comparisons need changes on their sides; the merge tool one file that both
// sides changed or added (git asks on a terminal for any other conflict).
void VLWorkingTreeActionSenderValidator::registerCompareActions()
{
    // Copied by value into the functions below, which are called long after this one has returned.
    // A missing or empty selection gives false, and one matching entry is enough: a modified file
    // beside an untracked one enables the command.
    const auto anyEntry = [this](QAction* item,
                                 const std::function<bool(const VLGitWorkingTreeEntry&)>& test) {
        const auto entries = workingTreeEntriesForItem(item);
        return entries && std::any_of(entries->begin(), entries->end(), test);
    };
    // A file whose changes are all staged equals its index version, so it does not enable this
    // command but does enable the next one.
    registerActions({QStringLiteral("compareWorkingTreeToIndex:")}, [anyEntry](QAction* item) {
        return anyEntry(item, [](const VLGitWorkingTreeEntry& entry) {
            return !entry.isDirectory() && entry.hasUnstagedChanges() && !entry.isUnmerged();
        });
    });
    registerActions({QStringLiteral("compareIndexToBase:")}, [anyEntry](QAction* item) {
        return anyEntry(item, [](const VLGitWorkingTreeEntry& entry) {
            return !entry.isDirectory() && entry.hasStagedChanges() && !entry.isUnmerged();
        });
    });
    registerActions({QStringLiteral("compareWorkingTreeToBase:")}, [anyEntry](QAction* item) {
        return anyEntry(item, [](const VLGitWorkingTreeEntry& entry) {
            // Untracked files are excluded by name because the base has no version of them. Either
            // kind of change will do here, since both lie between the base and the file on disk.
            return !entry.isDirectory() && !entry.isUntracked() && !entry.isUnmerged() &&
                   (entry.hasStagedChanges() || entry.hasUnstagedChanges());
        });
    });
    // A conflict's stages, for one file that has both sides of the comparison.
    using Comparison = VLDiffRepositoryCommands::UnmergedComparison;
    const QList<std::pair<QString, Comparison>> stageComparisons{
        {QStringLiteral("compareMineToTheirs:"), Comparison::MineToTheirs},
        {QStringLiteral("compareMineToMergeBase:"), Comparison::MineToBase},
        {QStringLiteral("compareTheirsToMergeBase:"), Comparison::TheirsToBase}};
    for (const auto& [action, comparison] : stageComparisons)
        registerActions({action}, [this, comparison = comparison](QAction* item) {
            const auto entries = workingTreeEntriesForItem(item);
            return entries && entries->size() == 1 &&
                   VLDiffRepositoryCommands::canCompareUnmergedEntry(entries->first(), comparison);
        });
    registerActions({QStringLiteral("openItemInMergeTool:")}, [this](QAction* item) {
        const auto entries = workingTreeEntriesForItem(item);
        return entries && entries->size() == 1 && entries->first().isUnmerged() &&
               (entries->first().isUnmergedStatusBothModified() ||
                entries->first().isUnmergedStatusBothAdded());
    });
}

// Without entries the open commands act on the repository's folder.
void VLWorkingTreeActionSenderValidator::registerOpenActions()
{
    // For these four, one file on disk among the selected is enough; the terminal commands below
    // need exactly one.
    registerActions({QStringLiteral("openItemsWithDefaultApplication:"), QStringLiteral("openItemsInFinder:"),
                     QStringLiteral("openItemsInQuickLook:"), QStringLiteral("openInFinder:")},
                    [this](QAction* item) { return validateOpenItemsInExternalApplication(item); });
    registerActions({QStringLiteral("openItemsWithApplication:")},
                    [this](QAction* item) { return validateOpenItemsWithApplication(item); });
    // On whatever is selected; the function does not look at the item.
    registerActions({QStringLiteral("openItemsWithOtherApplication:")}, [](QAction*) { return true; });
    registerActions({QStringLiteral("openItemInTerminal:"), QStringLiteral("openInTerminal:")},
                    [this](QAction* item) { return validateOpenItemInExternalApplication(item); });
}

void VLWorkingTreeActionSenderValidator::registerStagingActions()
{
    registerActions({QStringLiteral("stageItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitStageEntriesActionValidator>(item);
    });
    // Concerns the whole repository, so the item's entries are not consulted; the same holds for
    // unstaging everything.
    registerActions({QStringLiteral("stageAllItems:")}, [this](QAction*) {
        return VLGitStageAllEntriesActionValidator(repository()).validate();
    });
    registerActions({QStringLiteral("unstageItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitUnstageEntriesActionValidator>(item);
    });
    registerActions({QStringLiteral("unstageAllItems:")}, [this](QAction*) {
        return VLGitUnstageAllEntriesActionValidator(repository()).validate();
    });
    registerActions({QStringLiteral("untrackItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitUntrackEntriesActionValidator>(item);
    });
}

// Deleting, moving, reverting and the assume-unchanged flag.
void VLWorkingTreeActionSenderValidator::registerEntryActions()
{
    registerActions({QStringLiteral("deleteItems:")}, [this](QAction* item) {
        // Submodules are deleted by the submodules' command, as its validator allows.
        auto entries = workingTreeEntriesForItem(item);
        // Stays empty without a repository or a selection, and for an empty list
        // isCommandEnabled() answers false.
        QList<std::shared_ptr<VLGitSubmodule>> submodules;
        if (entries && repository()) {
            submodules = VLWorkingCopySubmoduleCommands::submodulesForEntries(*repository(), *entries);
            // The entries are a local copy, so removing from them leaves the item's and the stored
            // selection as they were.
            entries->removeIf([](const VLGitWorkingTreeEntry& entry) { return entry.isSubmodule(); });
        }
        VLGitDeleteEntriesActionValidator validator(repository());
        validator.setEntries(entries);
        // Either part is enough. With two files and one submodule selected, the file validator
        // sees the two files and the submodule command is asked about the one; the item is on if
        // one of them agrees.
        return validator.validate() ||
               VLWorkingCopySubmoduleCommands::isCommandEnabled(repository(), QStringLiteral("deleteSubmodules:"),
                                                                submodules);
    });
    registerActions({QStringLiteral("renameItem:")},
                    [this](QAction* item) { return validateRenameItem(item); });
    registerActions({QStringLiteral("discardLocalChangesForItems:")}, [this](QAction* item) {
        const auto entries = workingTreeEntriesForItem(item);
        // The presence test comes first because both helpers dereference the selection. An empty
        // selection ends at the second test, which is true for an empty list before it is negated.
        return entries && !areChangedOnlyInsideSubmodules(*entries) &&
               !removesWorkInsideSubmodules(*entries) &&
               entriesValidate<VLGitRevertEntriesActionValidator>(item);
    });
    // Before the first commit there is no revision to revert to: the sheet could only be cancelled.
    registerActions({QStringLiteral("revertItemsToRevision:")}, [this](QAction* item) {
        const auto entries = workingTreeEntriesForItem(item);
        // Submodules changed only inside are not refused here as they are for discarding: another
        // revision can record a different commit for them.
        return entries && !removesWorkInsideSubmodules(*entries) &&
               entriesValidate<VLGitRevertEntriesActionValidator>(item) &&
               VLGitActionValidator(repository()).validateRepositoryIsNotEmpty(nullptr);
    });
    registerActions({QStringLiteral("setAssumeUnchangedForItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitSetAssumeUnchangedEntriesActionValidator>(item);
    });
    registerActions({QStringLiteral("unsetAssumeUnchangedForItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitUnsetAssumeUnchangedEntriesActionValidator>(item);
    });
}

void VLWorkingTreeActionSenderValidator::registerConflictActions()
{
    // Three ways of settling a conflict share one condition, because they need the same kind of
    // entries.
    registerActions(
        {QStringLiteral("markItemsAsResolved:"), QStringLiteral("resolveItemsUsingMyVersion:"),
         QStringLiteral("resolveItemsUsingTheirVersion:")},
        [this](QAction* item) { return entriesValidate<VLGitResolveUnmergedEntriesActionValidator>(item); });
    registerActions({QStringLiteral("restoreUnmergedVersionForItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitRestoreUnmergedEntriesActionValidator>(item);
    });
    // A conflict has no version of a side that deleted the file, nor an ancestor of a file added on
    // either side; restoring it fails the whole selection, so one such file turns the command off.
    const std::pair<const char*, qint64> restoredVersions[] = {{"restoreMyVersionForItems:", 1},
                                                               {"restoreTheirVersionForItems:", 2},
                                                               {"restoreAncestorVersionForItems:", 3}};
    // The number is copied into the function and tells the manager which version is wanted:
    // "restoreTheirVersionForItems:" asks with 2. The validator judges the entries as such, the
    // manager whether that version exists for them.
    for (const auto& [command, mode] : restoredVersions) {
        registerActions({QString::fromLatin1(command)}, [this, mode](QAction* item) {
            const auto entries = workingTreeEntriesForItem(item);
            return entriesValidate<VLGitRestoreUnmergedEntriesActionValidator>(item) &&
                   VLGitWorkingTreeManager::managerWithRepository(repository())
                       ->canRestoreUnmergedEntries(*entries, mode);
        });
    }
    registerActions({QStringLiteral("recreateConflictsForItems:")}, [this](QAction* item) {
        return entriesValidate<VLGitRecreateUnmergedEntriesActionValidator>(item);
    });
}

void VLWorkingTreeActionSenderValidator::registerStashAndPatchActions()
{
    // The quick variant is held to the same conditions as the full one.
    registerActions({QStringLiteral("savePartialStash:"), QStringLiteral("quickSavePartialStash:")},
                    [this](QAction* item) { return validateSavePartialStash(item); });
    registerActions({QStringLiteral("savePatchForItems:")}, [this](QAction* item) {
        const auto entries = workingTreeEntriesForItem(item);
        // One entry that can go into the patch is enough. A selection of untracked files alone
        // leaves the command off; with a modified tracked file among them it is on.
        return entries &&
               std::any_of(entries->begin(), entries->end(), [](const VLGitWorkingTreeEntry& entry) {
                   return entry.hasStagedChanges() || (entry.hasUnstagedChanges() && !entry.isUntracked());
               });
    });
}

void VLWorkingTreeActionSenderValidator::registerIgnoreActions()
{
    // Any selection will do, whatever the state of its files, since only their presence is tested.
    registerActions(
        {QStringLiteral("addIgnorePatternsForItems:"), QStringLiteral("addExcludePatternsForItems:")},
        [this](QAction* item) {
            const auto entries = workingTreeEntriesForItem(item);
            return entries && !entries->isEmpty();
        });
    // These start from one entry, so a selection of two turns them off.
    registerActions(
        {QStringLiteral("addIgnoreAllPatternsForItems:"), QStringLiteral("addExcludeAllPatternsForItems:"),
         QStringLiteral("createIgnorePatternFromItem:"), QStringLiteral("createExcludePatternFromItem:")},
        [this](QAction* item) { return singleEntryForItem(item).has_value(); });
    registerActions({QStringLiteral("addIgnoreAllPatternsForItemsWithType:"),
                     QStringLiteral("addExcludeAllPatternsForItemsWithType:")},
                    [this](QAction* item) { return validateAddIgnoreAllItemsWithTypePatterns(item); });
}

void VLWorkingTreeActionSenderValidator::registerLFSActions()
{
    // The two flags are needsSingleEntry and needsExtension: plain tracking takes several files of
    // any name, while the variant for all files alike needs one file with an extension.
    registerActions({QStringLiteral("addLFSTrackedFilePatternsForItems:")},
                    [this](QAction* item) { return validateLFSItems(item, false, false); });
    registerActions({QStringLiteral("addLFSTrackAllPatternsForItems:")},
                    [this](QAction* item) { return validateLFSItems(item, true, true); });
    registerActions({QStringLiteral("createLFSTrackedFilePatternFromItem:")}, [this](QAction* item) {
        // Does not go through validateLFSItems(), so its folder test does not apply and a single
        // folder is accepted too.
        return repository()->isGitLFSEnabled() && singleEntryForItem(item).has_value();
    });
}

// The file views of a single entry.
void VLWorkingTreeActionSenderValidator::registerFileViewActions()
{
    // This and blame leave the verdict to their validators, which are asked only about a single
    // entry.
    registerActions({QStringLiteral("rawFileAtRevision:")}, [this](QAction* item) {
        return singleEntryValidates<VLGitShowFileWorkingTreeEntryActionValidator>(item);
    });
    registerActions({QStringLiteral("blame:")}, [this](QAction* item) {
        return singleEntryValidates<VLGitBlameWorkingTreeEntryActionValidator>(item);
    });
    registerActions({QStringLiteral("showFileHistory:")},
                    [this](QAction* item) { return validateShowFileHistory(item); });
}

bool VLWorkingTreeActionSenderValidator::validateOpenItemsInExternalApplication(const QAction* item) const
{
    // Without entries the command acts on the repository's folder.
    const auto entries = workingTreeEntriesForItem(item);
    // With three files selected and two of them deleted, the command stays on for the third; with
    // all three deleted it is off.
    return !entries || entries->isEmpty() || countOfOpenableEntries(*entries) > 0;
}

bool VLWorkingTreeActionSenderValidator::validateOpenItemsWithApplication(const QAction* item) const
{
    // The entries are read from the parent item, while the application's name is on the item
    // itself. The stored selection is not used as a fallback, and without entries the command is
    // off, unlike the other open commands.
    const auto entries =
        VLWorkingTreeMenuItemValues::workingTreeEntriesValue(VLWorkingTreeMenuItemValues::parentItem(item));
    return !VLWorkingTreeMenuItemValues::appNameValue(item).isEmpty() && entries &&
           countOfOpenableEntries(*entries) > 0;
}

bool VLWorkingTreeActionSenderValidator::validateOpenItemInExternalApplication(const QAction* item) const
{
    const auto entries = workingTreeEntriesForItem(item);
    // Counts files on disk, not selected rows: two selected files, one of them deleted, still give
    // the one that is needed.
    return !entries || entries->isEmpty() || countOfOpenableEntries(*entries) == 1;
}

bool VLWorkingTreeActionSenderValidator::validateRenameItem(const QAction* item) const
{
    const auto entries = workingTreeEntriesForItem(item);
    // Only a selection of several is refused here. With none, the validator is asked without an
    // entry and its answer stands.
    if (entries && entries->size() >= 2)
        return false;
    VLGitMoveEntryActionValidator validator(repository());
    if (entries && !entries->isEmpty())
        validator.setEntry(entries->first());
    return validator.validate();
}

bool VLWorkingTreeActionSenderValidator::validateAddIgnoreAllItemsWithTypePatterns(const QAction* item) const
{
    const auto entry = singleEntryForItem(item);
    // The type is the part after the last dot: "archive.tar.gz" counts as "gz", while "Makefile"
    // has none and turns the command off.
    return entry && !QFileInfo(entry->fileName()).suffix().isEmpty();
}

bool VLWorkingTreeActionSenderValidator::validateLFSItems(const QAction* item, bool needsSingleEntry,
                                                          bool needsExtension) const
{
    if (!repository()->isGitLFSEnabled())
        return false;
    const auto entries = workingTreeEntriesForItem(item);
    // Comes before the extension test, which reads the first entry and so needs a list that is not
    // empty.
    if (!entries || entries->isEmpty() || (needsSingleEntry && entries->size() != 1))
        return false;
    // Looks at the first entry alone, which covers the whole selection because the registration
    // that asks for an extension also asks for a single entry.
    if (needsExtension && QFileInfo(entries->first().path()).suffix().isEmpty())
        return false;
    // One folder among the files turns the command off. A file that is gone from disk is no folder
    // and passes.
    return std::none_of(entries->begin(), entries->end(), isExistingFolder);
}

bool VLWorkingTreeActionSenderValidator::validateShowFileHistory(const QAction* item) const
{
    // An untracked file, or any file before the first commit, has no commit to list.
    const auto entry = singleEntryForItem(item);
    // The repository is tested for validity before its history is asked about. Folders and
    // submodules are refused because the command is for the history of a file.
    return entry && repository()->isValid() &&
           VLGitActionValidator(repository()).validateRepositoryIsNotEmpty(nullptr) && !entry->isUntracked() &&
           !entry->isDirectory() && !entry->isSubmodule();
}
