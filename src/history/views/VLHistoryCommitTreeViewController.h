#pragma once

#include "Error.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLHistoryCommitTreeItemControllerDelegate.h"
#include "VLSearchControllerDelegate.h"

#include <QHash>
#include <QIcon>
#include <memory>

class QMimeData;
class QTimer;
class QTreeWidgetItem;
class VLCommitTreeItem;
class VLGitTreeEntry;
class VLHistoryCommitTreeItemController;
class VLHistoryCommitTreeOutlineView;
class VLHistoryTreeSearchScopeConfiguration;
class VLSearchController;
class VLTreeEntryMenuGenerator;

inline constexpr char VLHistoryCommitTreeViewControllerFilePathKey[] =
    "kHistoryCommitTreeViewControllerFilePathKey";
inline constexpr char VLHistoryCommitTreeViewControllerRevisionKey[] =
    "kHistoryCommitTreeViewControllerRevisionKey";
inline constexpr char VLHistoryCommitTreeViewControllerSearchPatternKey[] =
    "kHistoryCommitTreeViewControllerSearchPatternKey";

// The files of one commit as an outline, each folder loaded when first opened; the window's search
// field, in the tree's "Commit Tree" scope, lists every path below containing its text. A double click opens a file with its default
// application from a private copy, unless it could run something; a drag carries copies of the
// files (text/uri-list). The context menu's file commands go up the window's responder chain.
class VLHistoryCommitTreeViewController : public VLAbstractRepositoryViewController,
                                          public VLSearchControllerDelegate,
                                          private VLHistoryCommitTreeItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLHistoryCommitTreeViewController(QObject* parent = nullptr);
    ~VLHistoryCommitTreeViewController() override;

    const QString& commitHash() const { return m_commitHash; }
    // A resolved hash; anything else shows an empty tree.
    void setCommitHash(const QString& commitHash);
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath);
    const QString& searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString& pattern);
    // Opens the folders on the way to the entry and selects it, as they load; an empty path or
    // one the tree lacks selects nothing.
    void revealFilePath(const QString& filePath);

    VLHistoryCommitTreeItemController& itemController();
    VLHistoryCommitTreeOutlineView* outlineView();
    // Registered with the window's search controller while the tree shows; active once the focus
    // moves into the tree, or as soon as it shows where the tree is the view's whole content.
    VLHistoryTreeSearchScopeConfiguration& searchScopeConfiguration();
    void setActivatesSearchScopeWhenShown(bool activates) { m_activatesSearchScopeWhenShown = activates; }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    void searchControllerDidDeactivateSearchScopeConfiguration() override;
    QWidget* searchControllerKeyView() override;
    void windowDidChangeFirstResponder() override;
    std::shared_ptr<VLCommitTreeItem> itemOfTreeItem(const QTreeWidgetItem* treeItem) const;
    QTreeWidgetItem* treeItemForItem(const std::shared_ptr<VLCommitTreeItem>& item) const;
    // The entries of the selected rows, in row order.
    QList<VLGitTreeEntry> selectedTreeEntries() const;
    // The context menu's items.
    VLTreeEntryMenuGenerator& menuGenerator();
    // Fills the menu for the selected entries and validates it; false when none is selected.
    bool prepareMenuForSelectedEntries();
    // Fills the menu generator for those entries; false without one.
    bool prepareMenuForEntries(const QList<VLGitTreeEntry>& entries);

    // Opens the file with its default application; false with a reason when it was refused or failed.
    bool openTreeEntry(const VLGitTreeEntry& entry, ErrorPtr* error);
    // Copies of the entries in a new private folder, as file URLs.
    QMimeData* makeDragDataForTreeEntries(const QList<VLGitTreeEntry>& entries, ErrorPtr* error);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void
    historyCommitTreeItemControllerDidFinishLoading(VLHistoryCommitTreeItemController& controller,
                                                    const std::shared_ptr<VLCommitTreeItem>& parent) override;
    void reloadTopLevel();
    void continueRevealingFilePath();
    void fillTreeItem(QTreeWidgetItem* treeItem, const std::shared_ptr<VLCommitTreeItem>& item);
    void setChildren(QTreeWidgetItem* parent, const QList<std::shared_ptr<VLCommitTreeItem>>& items);
    void showContextMenu(const QPoint& position);
    void openItem(QTreeWidgetItem* treeItem);
    // Every selected entry as the commit has it (VLRevisionFilesOpener::openTreeEntries).
    // Opens the entries the menu was made for.
    void openMenuEntries(const std::optional<QString>& application);

    QString m_commitHash;
    QString m_filePath;
    QString m_searchPattern;
    QString m_filePathToReveal;
    std::unique_ptr<VLHistoryCommitTreeItemController> m_itemController;
    std::unique_ptr<VLTreeEntryMenuGenerator> m_menuGenerator;
    QHash<const QTreeWidgetItem*, std::shared_ptr<VLCommitTreeItem>> m_items;
    QHash<const VLCommitTreeItem*, QTreeWidgetItem*> m_treeItems;
    VLHistoryCommitTreeOutlineView* m_outlineView = nullptr;
    // Made once: the style reads them from image files each time it is asked.
    QIcon m_folderIcon;
    QIcon m_fileIcon;
    std::shared_ptr<VLHistoryTreeSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    bool m_activatesSearchScopeWhenShown = false;
    QTimer* m_loadingRowTimer = nullptr;
};
