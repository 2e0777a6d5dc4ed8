/*
 * Builds the context menu of the working copy file list and registers the commands behind it. A
 * right click stores the clicked row; that row and the selection decide which entries are
 * affected, and these go into the menu generator before items are enabled or disabled. A chosen
 * item comes back through sendMenuAction, which looks for a handler under the item's object name
 * and otherwise passes the action to the window. Handlers take their entries from the item, or
 * from the affected rows if it carries none. The clicked row therefore has to survive until the
 * chosen item has been sent.
 */
#include "VLWorkingCopyFileListViewController.h"

#include "VLErrorController.h"
#include "VLSearchController.h"

#include "KDResponderChain.h"
#include "MainQueue.h"
#include "VLContentViewControllerFactory.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitIgnoresManager.h"
#include "VLGitRepository.h"
#include "VLOpenFileController.h"
#include "VLRepositoryUIController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyPreviewPanel.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingTreeActionSenderValidator.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "VLWorkingTreeMenuItemValues.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivIgnores.h"
#include "ZODivLFSManager.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <optional>

namespace {

using Controller = VLWorkingCopyRepositoryCommands;
using Entries = QList<VLGitWorkingTreeEntry>;

// Guards commands that work on one file: with no entry or with two, the result is nullopt and the
// caller does nothing, instead of picking the first of several.
std::optional<VLGitWorkingTreeEntry> singleEntry(const Entries& entries)
{
    return entries.size() == 1 ? std::optional(entries.first()) : std::nullopt;
}

// Gives an empty string when there is no head branch, so callers can test for that with isEmpty().
// The reference needs an existing repository, which the caller has to check first.
QString headCommitHash(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    return head ? head->commitHash() : QString();
}

} // namespace

// Creates the generator on first use and keeps it for later menus. The callbacks hold a plain this
// pointer, which relies on the generator being a child of this controller and not outliving it.
VLWorkingTreeMenuGenerator* VLWorkingCopyFileListViewController::menuGenerator()
{
    if (!m_menuGenerator) {
        m_menuGenerator = new VLWorkingTreeMenuGenerator;
        m_menuGenerator->setParent(this);
        m_menuGenerator->setActionSender([this](QAction* item) { sendMenuAction(item); });
        m_menuGenerator->setOpenWithApplicationAction([this](QAction* item) {
            // The application's item sits in the submenu of the item that carries the entries.
            const auto entries = VLWorkingTreeMenuItemValues::workingTreeEntriesValue(
                VLWorkingTreeMenuItemValues::parentItem(item));
            const QString application = VLWorkingTreeMenuItemValues::appNameValue(item);
            // Opening needs the commands, the entries and an application name. There is no
            // fallback to the affected rows here, unlike in the next callback.
            if (const auto controller = repositoryCommands(); controller && entries && !application.isEmpty())
                controller->openEntries(*entries, application);
        });
        m_menuGenerator->setOpenWithOtherApplicationAction([this](QAction* item) {
            const auto entries = VLWorkingTreeMenuItemValues::workingTreeEntriesValue(
                VLWorkingTreeMenuItemValues::parentItem(item));
            // Entries carried by the parent item win; without them the clicked row or the
            // selection is used, which works because the clicked row is still stored at this
            // point.
            if (const auto controller = repositoryCommands())
                controller->openEntriesWithOtherApplication(
                    entries ? *entries : affectedWorkingTreeEntries().value_or(Entries()));
        });
        // Once the clicked row is cleared, affectedRowIndexes falls back to the selection.
        // Otherwise a later command sent from outside the menu would still act on the row that was
        // last right-clicked.
        connect(m_menuGenerator->menu(), &QMenu::aboutToHide, this, [this] {
            // The chosen item is sent after the menu hid: the clicked row stays until then.
            MainQueue::async([self = QPointer<VLWorkingCopyFileListViewController>(this)] {
                // The controller can be destroyed between the hiding of the menu and this queued
                // call; the QPointer is null then.
                if (self)
                    self->m_clickedIndex = QPersistentModelIndex();
            });
        });
    }
    return m_menuGenerator;
}

// Expects a position in the coordinates of the outline's viewport, since both indexAt and the
// final mapToGlobal use it that way. The steps depend on each other: the clicked row decides the
// entries, the entries go in before update(), and validation works on the updated menu.
void VLWorkingCopyFileListViewController::showContextMenuAtPosition(const QPoint& position)
{
    if (!m_outlineView)
        return;
    // A click below the last row gives an invalid index, and the menu then applies to the
    // selection. The persistent index follows its row when the model inserts or removes others
    // while the menu is open, and turns invalid if the row itself goes.
    m_clickedIndex = QPersistentModelIndex(m_outlineView->indexAt(position));
    VLWorkingTreeMenuGenerator* generator = menuGenerator();
    generator->setWorkingTreeEntries(affectedWorkingTreeEntries().value_or(Entries()));
    // Existence is tested first, so opening a menu does not ask for the shared panel when there is
    // none yet.
    generator->setQuickLookPanelVisible(VLWorkingCopyPreviewPanel::sharedPreviewPanelExists() &&
                                        VLWorkingCopyPreviewPanel::sharedPreviewPanel()->isVisible());
    generator->update();
    // An item is enabled only when someone answers it, as sendMenuAction sends it, and its
    // validator allows it; a submenu whose items are all disabled (the conflict submenus of a
    // file that is not conflicted) is disabled with them. A disabled item without a command is a
    // placeholder that tells nothing of them: Open With's "Loading", while its generator looks up
    // the applications for a type of file it has not seen yet, left Open With disabled. Answers
    // whether any item is enabled, none when the menu holds only placeholders.
    QWidget* window = m_outlineView->window();
    // A std::function, because the lambda has to call itself for submenus. It captures itself by
    // reference, which holds since it is called only while this method runs. Example: a submenu
    // with two disabled commands answers false and its parent is disabled; one with just a
    // disabled placeholder answers nullopt and its parent keeps its state.
    const std::function<std::optional<bool>(QMenu*)> validate = [this, window, &validate](QMenu* menu) {
        std::optional<bool> isAnyEnabled;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            // Only a submenu without an action name is judged by its contents. One that has a name
            // is treated as a command by the next branch, and its own items are not visited.
            if (item->menu() && item->objectName().isEmpty()) {
                // The result can only take away: a submenu item that was already disabled stays
                // disabled even if something inside it is enabled.
                if (const std::optional<bool> isAnyItemEnabled = validate(item->menu()))
                    item->setEnabled(item->isEnabled() && *isAnyItemEnabled);
            } else if (!item->objectName().isEmpty()) {
                // The two places asked are those sendMenuAction tries, in the same order. Asking
                // fewer would disable items that work, and asking more would enable items that do
                // nothing when chosen.
                item->setEnabled((respondsToAction(item->objectName()) ||
                                  KDResponderChain::targetForAction(item->objectName(), window)) &&
                                 validateUserInterfaceItem(item));
            } else if (!item->isEnabled()) {
                continue;
            }
            // Hidden items do not count, so a submenu whose enabled items are all invisible
            // answers false. The first item that gets here turns nullopt into a real answer: a
            // disabled command followed by an enabled one goes from nullopt to false to true.
            isAnyEnabled = isAnyEnabled.value_or(false) || (item->isEnabled() && item->isVisible());
        }
        return isAnyEnabled;
    };
    validate(generator->menu());
    // Asks for the state of the Alt key at this moment, not the one recorded with the last event.
    generator->showAlternates(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    // popup() returns at once, so this method ends while the menu is still open. That is why the
    // clicked row lives in a member and not in a local variable.
    generator->menu()->popup(m_outlineView->viewport()->mapToGlobal(position));
}

// Decides what a command acts on. With rows 2, 3 and 4 selected, a right click on row 3 gives all
// three, while a right click on row 7 gives row 7 alone and leaves the selection as it is. Without
// a clicked row the selection counts.
QList<QModelIndex> VLWorkingCopyFileListViewController::affectedRowIndexes() const
{
    if (!m_outlineView)
        return {};
    if (m_clickedIndex.isValid()) {
        const QModelIndex clicked = QModelIndex(m_clickedIndex);
        // Whichever column was clicked, the row is reported by its index in the status column.
        if (!m_outlineView->selectionModel()->isRowSelected(clicked.row(), clicked.parent()))
            return {clicked.siblingAtColumn(VLWorkingCopyFileListModel::StatusColumn)};
    }
    return selectedRowIndexes();
}

// Keeps two cases apart: nullopt means that no row is affected, an empty list that there are rows
// but none has an entry. The validator is given this difference; the other callers here turn both
// into an empty list.
std::optional<QList<VLGitWorkingTreeEntry>>
VLWorkingCopyFileListViewController::affectedWorkingTreeEntries() const
{
    const QList<QModelIndex> rows = affectedRowIndexes();
    if (rows.isEmpty())
        return std::nullopt;
    Entries entries;
    for (const QModelIndex& row : rows) {
        // Rows for which the model has no entry are skipped, so the list can be shorter than the
        // rows and must not be matched with them by position.
        if (const auto entry = m_model->entryForIndex(row))
            entries.append(*entry);
    }
    return entries;
}

// Entries stored in the menu item come first, so the command acts on what the menu was showing.
// For a sender without any, the rows are looked up at the time of the call.
QList<VLGitWorkingTreeEntry> VLWorkingCopyFileListViewController::entriesForSender(QObject* sender) const
{
    if (const auto entries =
            VLWorkingTreeMenuItemValues::workingTreeEntriesValue(qobject_cast<QAction*>(sender)))
        return *entries;
    return affectedWorkingTreeEntries().value_or(Entries());
}

void VLWorkingCopyFileListViewController::showPreviewOfEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    // Both lists are filled in the same loop, so the title at a position belongs to the URL at
    // that position.
    QList<QUrl> fileURLs;
    QStringList titles;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        fileURLs.append(entry.absoluteFileURL());
        titles.append(entry.path());
    }
    VLWorkingCopyPreviewPanel::sharedPreviewPanel()->setPreviewItems(fileURLs, titles);
}

// Does nothing while the panel is hidden or does not exist. It uses the selected entries and not
// the affected ones, so a right click outside the selection does not change the preview.
void VLWorkingCopyFileListViewController::updatePreviewPanelIfNeeded()
{
    // An open preview follows the selection.
    if (VLWorkingCopyPreviewPanel::sharedPreviewPanelExists() &&
        VLWorkingCopyPreviewPanel::sharedPreviewPanel()->isVisible())
        showPreviewOfEntries(selectedObjects());
}

// The object name is the action name. The item is passed along as the sender because
// entriesForSender reads the entries from it.
void VLWorkingCopyFileListViewController::sendMenuAction(QAction* item)
{
    // The file list answers its own menu; what it does not answer goes up the window's chain.
    if (!performAction(item->objectName(), item) && view())
        KDResponderChain::sendAction(item->objectName(), item, view()->window());
}

// Goes from general to specific tests, and the first one that fails disables the item. The
// validator for working tree actions is asked last, when a repository is known to exist.
bool VLWorkingCopyFileListViewController::validateUserInterfaceItem(QAction* item)
{
    // Decided before the lock and repository tests, because finding depends on nothing but a
    // search controller. It stays available while the list is locked.
    if (item->objectName() == QLatin1String("findInContext:"))
        return m_searchController != nullptr;
    if (m_locked || !repository() ||
        !VLContentViewControllerFactory::canPerformFileViewAction(item->objectName()))
        return false;
    // Created on first need and then kept. The test above has already returned when there is no
    // repository, so the validator is not constructed with a null one.
    if (!m_workingTreeActionsValidator)
        m_workingTreeActionsValidator = std::make_unique<VLWorkingTreeActionSenderValidator>(repository());
    if (!m_workingTreeActionsValidator->canValidateMenuItem(item))
        return false;
    // Set again for every item, because the validator is kept between menus and would otherwise
    // judge by the entries of an earlier click.
    m_workingTreeActionsValidator->setWorkingTreeEntries(affectedWorkingTreeEntries());
    return m_workingTreeActionsValidator->validateMenuItem(item);
}

// Wraps a command so that entries and controller are looked up when the action is sent, not when
// it is registered. Without a controller or with no entries the command is not called, so commands
// registered this way may use entries.first() without a test of their own.
void VLWorkingCopyFileListViewController::registerEntriesCommand(
    const QString& action,
    std::function<void(VLWorkingCopyRepositoryCommands&, const QList<VLGitWorkingTreeEntry>&)> command)
{
    registerAction(action, [this, command = std::move(command)](QObject* sender) {
        const Entries entries = entriesForSender(sender);
        const auto controller = repositoryCommands();
        if (controller && !entries.isEmpty())
            command(*controller, entries);
    });
}

// The names registered here have to match the object names of the menu items exactly. An item
// whose name has no handler here is disabled in the context menu unless the window's responder
// chain answers it.
void VLWorkingCopyFileListViewController::registerCommands()
{
    // Find filters the file list through the window's search field.
    registerAction(QStringLiteral("findInContext:"), [this](QObject*) {
        if (!m_searchController)
            return;
        // The scope is activated before the field, so that text typed there applies to this list
        // and not to a scope that was active before.
        m_searchController->activateSearchScopeConfiguration(searchScopeConfiguration());
        m_searchController->activateSearchField();
    });
    registerStagingCommands();
    registerEntryCommands();
    registerConflictCommands();
    registerCompareCommands();
    registerOpenCommands();
    registerLFSCommands();
    registerIgnoreCommands();
    registerFileHistoryCommands();
}

// Staging uses registerAction directly because stageEntries and unstageEntries take the affected
// rows along with the entries. This skips the test of registerEntriesCommand, so both are also
// called when the entries are empty.
void VLWorkingCopyFileListViewController::registerStagingCommands()
{
    registerAction(QStringLiteral("stageItems:"),
                   [this](QObject* sender) { stageEntries(entriesForSender(sender), affectedRowIndexes()); });
    registerAction(QStringLiteral("unstageItems:"), [this](QObject* sender) {
        unstageEntries(entriesForSender(sender), affectedRowIndexes());
    });
    // The two commands for all items ignore the sender and the rows, so they work with nothing
    // selected.
    registerAction(QStringLiteral("stageAllItems:"), [this](QObject*) {
        if (const auto controller = repositoryCommands())
            controller->stageAllEntries();
    });
    registerAction(QStringLiteral("unstageAllItems:"), [this](QObject*) {
        if (const auto controller = repositoryCommands())
            controller->unstageAllEntries();
    });
}

// Untrack, delete, discard, rename and the assume-unchanged bit of the affected entries.
void VLWorkingCopyFileListViewController::registerEntryCommands()
{
    registerEntriesCommand(
        QStringLiteral("untrackItems:"),
        [](Controller& controller, const Entries& entries) { controller.untrackEntries(entries); });
    // Both names lead to the same removal, so a sender may use either one.
    for (const QString& action : {QStringLiteral("deleteItems:"), QStringLiteral("delete:")})
        registerEntriesCommand(action, [](Controller& controller, const Entries& entries) {
            controller.removeEntries(entries);
        });
    registerEntriesCommand(QStringLiteral("discardLocalChangesForItems:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.discardLocalChangesForEntries(entries);
                           });
    // With several entries affected the command does nothing, since a move concerns one file.
    registerEntriesCommand(QStringLiteral("renameItem:"), [](Controller& controller, const Entries& entries) {
        if (const auto entry = singleEntry(entries))
            controller.moveEntry(*entry);
    });
    registerEntriesCommand(QStringLiteral("setAssumeUnchangedForItems:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.setAssumeUnchangedBitForEntries(entries);
                           });
    registerEntriesCommand(QStringLiteral("unsetAssumeUnchangedForItems:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.unsetAssumeUnchangedBitForEntries(entries);
                           });
}

void VLWorkingCopyFileListViewController::registerConflictCommands()
{
    registerEntriesCommand(QStringLiteral("markItemsAsResolved:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.markConflictedEntriesAsResolved(entries);
                           });
    // The numbers are modes of resolveConflictedEntries and are counted separately from those of
    // restoreConflictedEntries below: 3 stands for my version here but for the ancestor there. The
    // tables cannot share values.
    const QList<std::pair<QString, qint64>> resolveCommands{
        {QStringLiteral("resolveItemsUsingMyVersion:"), 3},
        {QStringLiteral("resolveItemsUsingTheirVersion:"), 4}};
    for (const auto& [action, mode] : resolveCommands)
        registerEntriesCommand(action, [mode](Controller& controller, const Entries& entries) {
            controller.resolveConflictedEntries(entries, mode);
        });
    const QList<std::pair<QString, qint64>> restoreCommands{
        {QStringLiteral("restoreMyVersionForItems:"), 1},
        {QStringLiteral("restoreTheirVersionForItems:"), 2},
        {QStringLiteral("restoreAncestorVersionForItems:"), 3},
        {QStringLiteral("restoreUnmergedVersionForItems:"), 4}};
    // The mode is captured by value, because the table is local and gone by the time the command
    // runs.
    for (const auto& [action, mode] : restoreCommands)
        registerEntriesCommand(action, [mode](Controller& controller, const Entries& entries) {
            controller.restoreConflictedEntries(entries, mode);
        });
    using Comparison = VLDiffRepositoryCommands::UnmergedComparison;
    const QList<std::pair<QString, Comparison>> stageComparisons{
        {QStringLiteral("compareMineToTheirs:"), Comparison::MineToTheirs},
        {QStringLiteral("compareMineToMergeBase:"), Comparison::MineToBase},
        {QStringLiteral("compareTheirsToMergeBase:"), Comparison::TheirsToBase}};
    // Each comparison is between two versions of one conflicted file, so a selection of several
    // files is ignored.
    for (const auto& [action, comparison] : stageComparisons)
        registerEntriesCommand(action,
                               [comparison = comparison](Controller& controller, const Entries& entries) {
                                   if (const auto entry = singleEntry(entries))
                                       VLDiffRepositoryCommands::forController(controller.controller())
                                           .compareUnmergedEntry(*entry, comparison);
                               });
    registerEntriesCommand(QStringLiteral("openItemInMergeTool:"), [](Controller& controller,
                                                                      const Entries& entries) {
        if (const auto entry = singleEntry(entries))
            VLDiffRepositoryCommands::forController(controller.controller()).openMergeToolForEntry(*entry);
    });
    registerEntriesCommand(QStringLiteral("recreateConflictsForItems:"),
                           [](Controller& controller, const Entries& entries) {
                               VLWorkingTreeRepositoryCommands::forController(controller.controller())
                                   .recreateConflictedEntries(entries);
                           });
}

// The affected entries' diffs, in the window or as a patch file.
void VLWorkingCopyFileListViewController::registerCompareCommands()
{
    registerEntriesCommand(QStringLiteral("savePatchForItems:"),
                           [](Controller& controller, const Entries& entries) {
                               VLWorkingTreeRepositoryCommands::forController(controller.controller())
                                   .saveWorkingCopyPatchForEntries(entries);
                           });
    // Pointers to member functions let the three comparisons share one handler. A comparison added
    // here needs the same signature, taking just the entries.
    const QList<std::pair<QString, void (VLDiffRepositoryCommands::*)(const Entries&)>> compareCommands{
        {QStringLiteral("compareWorkingTreeToIndex:"),
         &VLDiffRepositoryCommands::compareWorkingTreeWithIndexForEntries},
        {QStringLiteral("compareIndexToBase:"), &VLDiffRepositoryCommands::compareIndexWithBaseForEntries},
        {QStringLiteral("compareWorkingTreeToBase:"),
         &VLDiffRepositoryCommands::compareWorkingTreeWithBaseForEntries}};
    for (const auto& [action, compare] : compareCommands)
        registerEntriesCommand(action, [compare](Controller& controller, const Entries& entries) {
            (VLDiffRepositoryCommands::forController(controller.controller()).*compare)(entries);
        });
}

// The affected entries in other applications, the file manager, a terminal or the preview.
void VLWorkingCopyFileListViewController::registerOpenCommands()
{
    registerEntriesCommand(QStringLiteral("openItemsWithDefaultApplication:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.openEntriesWithDefaultApplication(entries);
                           });
    registerEntriesCommand(QStringLiteral("openItemsWithOtherApplication:"),
                           [](Controller& controller, const Entries& entries) {
                               controller.openEntriesWithOtherApplication(entries);
                           });
    // Without entries these act on the repository's own folder.
    registerAction(QStringLiteral("openItemsInFinder:"), [this](QObject* sender) {
        const Entries entries = entriesForSender(sender);
        // The repository's folder is used only when there are no entries. If there are entries but
        // no controller, nothing opens, rather than a folder that was not asked for.
        if (!entries.isEmpty()) {
            if (const auto controller = repositoryCommands())
                controller->openEntriesInFinder(entries);
        } else if (repository()) {
            VLOpenFileController::sharedController().openFilesInFinder({repository()->fileURL()});
        }
    });
    registerAction(QStringLiteral("openItemInTerminal:"), [this](QObject* sender) {
        const Entries entries = entriesForSender(sender);
        if (!entries.isEmpty()) {
            // Opens a single terminal however many files are affected: with a.txt, b.txt and c.txt
            // it is the one for c.txt, the last in the list.
            if (const auto controller = repositoryCommands())
                controller->openEntryInTerminal(entries.last());
        } else if (repository()) {
            // The call returns its error as a value; a null one means that the terminal was opened
            // and there is nothing to present.
            if (const ErrorPtr error =
                    VLOpenFileController::sharedController().openFileInTerminal(repository()->fileURL()))
                VLErrorController::sharedController().presentError(error, view()->window());
        }
    });
    // Works as a switch: sent while the panel is visible, it closes the panel and leaves the
    // entries unread.
    registerAction(QStringLiteral("openItemsInQuickLook:"), [this](QObject* sender) {
        VLWorkingCopyPreviewPanel* panel = VLWorkingCopyPreviewPanel::sharedPreviewPanel();
        if (panel->isVisible()) {
            panel->hide();
            return;
        }
        // The items are set before the panel is shown, so that it does not appear with those of an
        // earlier preview.
        showPreviewOfEntries(entriesForSender(sender));
        panel->show();
        panel->raise();
    });
}

void VLWorkingCopyFileListViewController::registerLFSCommands()
{
    registerEntriesCommand(QStringLiteral("addLFSTrackedFilePatternsForItems:"), [](Controller& controller,
                                                                                    const Entries& entries) {
        QStringList patterns;
        // Escaping makes a path match literally. Left as it is, img/a[1].png would be read as a
        // pattern with a character class and match img/a1.png instead of the file itself.
        for (const VLGitWorkingTreeEntry& entry : entries)
            patterns.append(ZODivLFSManager::stringByEscapingReservedGitPatternCharacters(entry.path()));
        VLWorkingTreeRepositoryCommands::forController(controller.controller()).trackPatterns(patterns);
    });
    registerEntriesCommand(QStringLiteral("addLFSTrackAllPatternsForItems:"), [](Controller& controller,
                                                                                 const Entries& entries) {
        // The first entry alone decides the type. suffix() is the part after the last dot, so
        // data.tar.gz gives gz and the pattern *.gz. A name without a dot, such as Makefile, gives
        // an empty suffix and nothing is tracked.
        const QString extension = QFileInfo(entries.first().path()).suffix();
        if (!extension.isEmpty())
            VLWorkingTreeRepositoryCommands::forController(controller.controller())
                .trackPatterns({QStringLiteral("*.") +
                                ZODivLFSManager::stringByEscapingReservedGitPatternCharacters(extension)});
    });
    registerEntriesCommand(QStringLiteral("createLFSTrackedFilePatternFromItem:"),
                           [](Controller& controller, const Entries& entries) {
                               if (singleEntry(entries))
                                   VLWorkingTreeRepositoryCommands::forController(controller.controller())
                                       .createTrackedFilePattern();
                           });
}

// Registers the same four commands for both modes, eight actions in all. The word fills the %1 of
// each name: with Ignore, add%1PatternsForItems: becomes addIgnorePatternsForItems:.
void VLWorkingCopyFileListViewController::registerIgnoreCommands()
{
    for (const VLGitIgnoreEntriesMode mode :
         {VLGitIgnoreEntriesMode::Ignore, VLGitIgnoreEntriesMode::Exclude}) {
        const QString word =
            mode == VLGitIgnoreEntriesMode::Ignore ? QStringLiteral("Ignore") : QStringLiteral("Exclude");
        registerEntriesCommand(QStringLiteral("add%1PatternsForItems:").arg(word),
                               [mode](Controller& controller, const Entries& entries) {
                                   controller.addIgnorePatternsForEntries(entries, mode, false);
                               });
        // Differs from the command before it only in the last argument, true in place of false.
        registerEntriesCommand(QStringLiteral("add%1AllPatternsForItems:").arg(word),
                               [mode](Controller& controller, const Entries& entries) {
                                   controller.addIgnorePatternsForEntries(entries, mode, true);
                               });
        // Only the first entry's type counts.
        registerEntriesCommand(
            QStringLiteral("add%1AllPatternsForItemsWithType:").arg(word),
            [mode](Controller& controller, const Entries& entries) {
                const QString extension = QFileInfo(entries.first().fileName()).suffix();
                ErrorPtr error;
                // A false result comes with the reason in error, which is presented to the user
                // here because the command itself returns nothing.
                if (!controller.addPatterns(
                        {QStringLiteral("*.") +
                         ZODivIgnores::stringByEscapingReservedGitPatternCharacters(extension)},
                        mode, &error))
                    controller.controller().presentError(error);
            });
        registerEntriesCommand(QStringLiteral("create%1PatternFromItem:").arg(word),
                               [mode](Controller& controller, const Entries& entries) {
                                   if (const auto entry = singleEntry(entries))
                                       controller.createIgnorePatternFromEntry(*entry, mode);
                               });
    }
}

// The numbers 0, 1 and 2 have a meaning only within this method: they pick the view in the chain
// of conditions at the end of the handler.
void VLWorkingCopyFileListViewController::registerFileHistoryCommands()
{
    // The file views of one file: its history at HEAD's commit; nothing in a repository without one.
    const QList<std::pair<QString, int>> historyCommands{{QStringLiteral("rawFileAtRevision:"), 0},
                                                         {QStringLiteral("blame:"), 1},
                                                         {QStringLiteral("showFileHistory:"), 2}};
    for (const auto& [action, kind] : historyCommands) {
        registerAction(action, [this, kind](QObject* sender) {
            const auto entry = singleEntry(entriesForSender(sender));
            // An empty hash covers both a null repository and one without a head branch. The
            // return below then also guarantees that repository() is not null where it is used
            // further on.
            const QString commitHash = repository() ? headCommitHash(*repository()) : QString();
            if (!entry || commitHash.isEmpty())
                return;
            const auto ui = VLRepositoryUIController::sharedControllerForRepository(repository());
            // The file as it is on disk; one deleted there shows and blames as HEAD last had it.
            const QString shown = entry->isOnDisk() ? VLGitHelpers::workingTreeRevision() : commitHash;
            // The raw view and blame take the revision chosen above, so a file changed on disk is
            // shown with its changes. The history starts at HEAD's commit in either case.
            if (kind == 0)
                ui->showRawFileForFilePath(entry->path(), shown);
            else if (kind == 1)
                ui->showBlameForFilePath(entry->path(), shown);
            else
                ui->showFileHistoryForFilePath(entry->path(), commitHash);
        });
    }
}
