#pragma once

#include "VLSearchControllerDelegate.h"
#include "VLWorkingCopySearchScopeConfiguration.h"

#include <QPointer>

#include "NotificationCenter.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingTreeViewSettings.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSet>
#include <functional>
#include <optional>

class VLSearchController;
class QLineEdit;
class QModelIndex;
class VLWorkingCopyFileListModel;
class VLWorkingCopyFileListViewControllerDelegate;
class VLWorkingCopyOutlineView;
class VLWorkingCopyRepositoryCommands;
class VLWorkingTreeActionSenderValidator;
class VLWorkingTreeMenuGenerator;
class VLWorkingTreeViewSettingsMenuGenerator;

// The working copy's files as a list of paths or a folder tree, each row with its staging check
// box: a click on the box, or Space, stages or unstages (the box shows the asked state, disabled,
// until the status has reloaded); files drag out to other applications; the filter field narrows
// the rows to the paths that contain its text. A reload changes only the rows that changed, so the
// others keep their selection and expansion. Main thread only.
class VLWorkingCopyFileListViewController : public VLAbstractRepositoryViewController,
                                            public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyFileListViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                 QObject* parent = nullptr);
    ~VLWorkingCopyFileListViewController() override;

    void setDelegate(VLWorkingCopyFileListViewControllerDelegate* delegate) { m_delegate = delegate; }
    VLWorkingCopyOutlineView* outlineView() const { return m_outlineView; }
    // The working copy's scope of the window's search field, registered while the list is shown.
    const std::shared_ptr<VLWorkingCopySearchScopeConfiguration>& searchScopeConfiguration();
    VLWorkingCopyFileListModel* model() const { return m_model; }
    VLWorkingTreeViewSettingsMenuGenerator* viewSettingsMenuGenerator() const
    {
        return m_viewSettingsMenuGenerator;
    }
    const VLWorkingTreeViewSettings& viewSettings() const { return m_viewSettings; }
    bool isLocked() const { return m_locked; }

    // The entries of the selected rows, in row order.
    QList<VLGitWorkingTreeEntry> selectedObjects() const;
    QList<QModelIndex> selectedRowIndexes() const;
    void selectEntryWithPath(const QString& path);
    void selectEntryWithPath(const QString& path, QItemSelectionModel::SelectionFlags flags);

    // Ctrl+Delete: moves the selection's files to the Trash; beeps without a selection.
    void deleteKeyPressed();
    // Opens the file with its application, or a submodule as a repository, as the settings say.
    void tableRowDoubleClicked(const QModelIndex& index);
    // Space: stages the selection when any of it can be staged, else unstages it.
    void toggleStaging();
    // Space does what the preferences say: toggles staging, or opens or closes the preview.
    void spaceKeyPressed();
    void stageEntries(const QList<VLGitWorkingTreeEntry>& entries, const QList<QModelIndex>& rows);
    void unstageEntries(const QList<VLGitWorkingTreeEntry>& entries, const QList<QModelIndex>& rows);
    // Reloads the rows, while the view lives: their boxes show git's state again.
    std::function<void()> showStateAfterFailure();
    void reloadItems();
    void updateViewSettings();

    // Commands on entries (VLWorkingCopyFileListViewController+Commands.cpp): from the row context
    // menu, the window's menus and the keyboard, each on the entries its item carries, else on the
    // affected rows. Everything is disabled while a working-copy action runs.
    VLWorkingTreeMenuGenerator* menuGenerator();
    void showContextMenuAtPosition(const QPoint& position);
    // The clicked row stands for the selection when it is selected, else for itself; without one,
    // the selection.
    QList<QModelIndex> affectedRowIndexes() const;
    std::optional<QList<VLGitWorkingTreeEntry>> affectedWorkingTreeEntries() const;
    bool validateUserInterfaceItem(QAction* item) override;

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidFinishCommit(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

private:
    // The path column's font size and truncation, as the preferences say.
    void updateFilePathAppearance();
    // Those of the repository's shared controller, sharing its ownership; null without a repository.
    std::shared_ptr<VLWorkingCopyRepositoryCommands> repositoryCommands() const;
    void openSubmodule(const VLGitWorkingTreeEntry& entry);
    void showRepositoryInWindow(const std::shared_ptr<VLGitRepository>& shown);
    void stagingCheckboxClicked(const QModelIndex& index, bool stage);
    void selectionDidChange();
    // Opens in the view the folders whose rows the item controller holds open.
    void expandOpenFolders();
    // The file list's own commands, by topic (VLWorkingCopyFileListViewController+Commands.cpp).
    void registerCommands();
    void registerStagingCommands();
    void registerEntryCommands();
    void registerConflictCommands();
    void registerCompareCommands();
    void registerOpenCommands();
    void registerLFSCommands();
    void registerIgnoreCommands();
    void registerFileHistoryCommands();
    void registerEntriesCommand(
        const QString& action,
        std::function<void(VLWorkingCopyRepositoryCommands&, const QList<VLGitWorkingTreeEntry>&)> command);
    // The item's entries, else the affected ones.
    QList<VLGitWorkingTreeEntry> entriesForSender(QObject* sender) const;
    void sendMenuAction(QAction* item);
    void showPreviewOfEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void updatePreviewPanelIfNeeded();
    // The working copy as a scope of the window's search field
    // (VLWorkingCopyFileListViewController+Search.cpp).
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void searchDidChange();
    void registerSearchScope();
    void unregisterSearchScope();
    void activateSearchScopeOnFocus(QWidget* focused);

    VLWorkingCopyFileListViewControllerDelegate* m_delegate = nullptr;
    VLWorkingTreeViewSettings m_viewSettings;
    ObserverToken m_viewSettingsToken;
    bool m_locked = false;
    bool m_restoringSelection = false;
    VLWorkingCopyOutlineView* m_outlineView = nullptr;
    VLWorkingCopyFileListModel* m_model = nullptr;
    VLWorkingTreeViewSettingsMenuGenerator* m_viewSettingsMenuGenerator = nullptr;
    VLWorkingTreeMenuGenerator* m_menuGenerator = nullptr;
    std::unique_ptr<VLWorkingTreeActionSenderValidator> m_workingTreeActionsValidator;
    QPersistentModelIndex m_clickedIndex;
    QStringList m_pathsSelectedBeforeReset;
    // Selected before the view mode changed, selected again once the rows of the new mode show.
    QStringList m_pathsToSelectOnceShown;
    // The files that were selected when a reload took all of them away (a discard, a commit, a
    // filter), selected again when they come back (its undo) before anything else was selected.
    QStringList m_pathsOfVanishedSelection;
    std::shared_ptr<VLWorkingCopySearchScopeConfiguration> m_searchScopeConfiguration;
    QPointer<VLSearchController> m_searchController;
};
