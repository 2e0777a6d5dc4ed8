#pragma once

#include "VLAbstractRepositorySidebarViewController.h"
#include "VLRepositorySidebarItem.h"
#include "VLTagsSortSettings.h"
#include "VLViewSettingsObserving.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <functional>

class QAction;
class QToolButton;
class QTreeView;
class VLRepositorySidebarCellView;
class VLRepositorySidebarContextMenuPresenter;
class VLRepositorySidebarDraggingController;
class VLRepositorySidebarDropHandler;
class VLRepositorySidebarExpansionController;
class VLRepositorySidebarFooterView;
class VLRepositorySidebarItemsController;
class VLRepositorySidebarOutlineModel;
class VLRepositorySidebarRefsPrefetch;
class VLGitTag;
class VLSidebarActivityViewController;
class VLTagSignaturePopoverPresenter;
class VLViewSettingsObserver;

// The left column of a repository window: the outline of the repository's item tree (workspace
// items, branches, tags, remotes, submodules), kept in step row by row as they change, with the
// expansion saved per repository and the selection kept across reloads. Its selection type tells
// the window which content to show. Main thread only.
class VLRepositorySidebarViewController : public VLAbstractRepositorySidebarViewController,
                                          public VLViewSettingsObserving {
    Q_OBJECT
public:
    explicit VLRepositorySidebarViewController(QObject* parent = nullptr);
    ~VLRepositorySidebarViewController() override;

    VLRepositorySidebarSelectionType selectionType() const override;
    void selectDefaultItem() override;
    void selectWorkingCopy() override;
    void selectHistory() override;
    void selectHeadBranch() override;
    void selectStashes() override;
    void selectReflog() override;
    void selectPullRequests() override;
    void selectRepositorySettings() override;
    void selectBranchWithRefName(const QString& refName) override;
    void selectTagWithRefName(const QString& refName) override;
    void selectRemoteSettingsForRemoteWithName(const QString& remoteName) override;
    void selectRemoteBranchWithRefName(const QString& refName) override;
    void selectSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName) override;

    std::optional<QList<std::shared_ptr<VLGitRef>>> selectedRefs() const override;
    std::optional<QString> selectedSubmoduleName() const override;
    std::optional<QString> selectedRemoteName() const override;
    std::optional<QString> selectedRevision() const override;
    QList<VLRepositorySidebarItem*> selectedItems() const;
    QStringList selectedItemIdentifiers() const;

    QMenu* showContextMenuAtPosition(const QPoint& position) override;
    QAbstractItemView* outlineView() const override;
    QModelIndex indexForSelectionType(VLRepositorySidebarSelectionType type) const override;
    // The row of the item of that identifier; invalid when it has none.
    QModelIndex indexForIdentifier(const QString& identifier) const;

    VLRepositorySidebarItemsController* sidebarItemsController() const
    {
        return m_sidebarItemsController.get();
    }
    VLRepositorySidebarCellView* cellView() const { return m_cellView; }
    VLSidebarActivityViewController* activityViewController() const { return m_activityViewController.get(); }
    // The foot of the sidebar: the add button's menu (a branch, a tag, a remote, a submodule) and
    // the button that shows or hides the activity list above it.
    QToolButton* addButton() const;
    QToolButton* activityButton() const;
    bool isActivityViewExpanded() const;
    void toggleActivityView();
    // The items a right-click on the row affects: the selection when the row is part of it, else
    // the row alone.
    QList<VLRepositorySidebarItem*> affectedItemsForRow(const QModelIndex& index) const;
    // Delete: the dialogue of the selected branches, tags or remotes; a mixed selection beeps.
    void deleteSelectedItems();
    // A branch other than HEAD's, a tag or a remote branch is checked out; HEAD's stays.
    void doubleClickItem(const QModelIndex& index);
    // What git says of the tag's signature, in a popover beside the tag's row; nothing while the
    // tag has no row.
    void showSignatureOfTag(const std::shared_ptr<VLGitTag>& tag);
    VLTagSignaturePopoverPresenter* tagSignaturePresenter() const { return m_tagSignaturePresenter; }
    // The git-flow Finish commands, which take the selected branch when their item names none.
    bool validateUserInterfaceItem(QAction* item) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void viewDidUpdate() override;

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateSubmodules(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

    void tagsSortSettingsDidChange(const Notification& notification) override;

private:
    void registerCommands();
    // A copy of the item that carries the selected branch when the item names no branch of its kind.
    std::unique_ptr<QAction> itemWithSelectedGitFlowBranch(const QAction& item) const;
    void readViewSettings();
    void reloadSection(int section);
    // Runs the reloads asked for, once the repository's refs are at hand.
    void reloadPendingSections();
    void selectItem(VLRepositorySidebarItem* item);
    using ItemFinder = std::function<VLRepositorySidebarItem*(VLRepositorySidebarItemsController&)>;
    // Selects the row the finder gives, at once or, before the first load, once it has ended.
    void selectItemFoundBy(ItemFinder find);
    void itemsDidReload();
    void itemsWillChange();
    void itemsDidChange();
    QModelIndex rowThatTookTheSelectionsPlace() const;
    void outlineSelectionDidChange();
    void notifySelectionChange();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTreeView* m_outlineView = nullptr;
    VLRepositorySidebarOutlineModel* m_model = nullptr;
    VLRepositorySidebarCellView* m_cellView = nullptr;
    std::unique_ptr<VLRepositorySidebarItemsController> m_sidebarItemsController;
    // Gone before the items it fills.
    std::unique_ptr<VLRepositorySidebarRefsPrefetch> m_refsPrefetch;
    std::unique_ptr<VLViewSettingsObserver> m_viewSettingsObserver;
    std::unique_ptr<VLRepositorySidebarContextMenuPresenter> m_contextMenuPresenter;
    std::unique_ptr<VLRepositorySidebarDraggingController> m_draggingController;
    std::unique_ptr<VLRepositorySidebarDropHandler> m_dropHandler;
    std::unique_ptr<VLRepositorySidebarExpansionController> m_expansionController;
    std::unique_ptr<VLSidebarActivityViewController> m_activityViewController;
    VLTagSignaturePopoverPresenter* m_tagSignaturePresenter = nullptr;
    VLRepositorySidebarFooterView* m_footerView = nullptr;
    bool m_groupsRefs = true;
    bool m_showsReflog = false;
    VLTagsSortSettings m_tagsSortSettings;
    int m_reloadOptions = 0;
    bool m_initialSidebarItemsLoaded = false;
    ItemFinder m_pendingSelection;
    bool m_reloadingOutlineView = false;
    QStringList m_currentItemSelection;
    // Where the first selected row stood before a change: its parent's row and its own place there.
    QPersistentModelIndex m_currentSelectionParent;
    int m_currentSelectionRow = -1;
    // A row chosen in place of one that went, and the row that went, until the user or the next
    // change of the rows chooses otherwise: if the gone row comes back renamed, it is chosen again.
    QStringList m_selectionInPlaceOfGoneItem;
    QString m_goneItemIdentifier;
};
