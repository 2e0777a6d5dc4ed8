#pragma once

#include "NotificationCenter.h"
#include "VLBookmarksSidebarItemControllerDelegate.h"
#include "VLSearchControllerDelegate.h"
#include "VLSidebarExpandedRows.h"
#include "VLViewController.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QMimeData;
class QToolButton;
class QTreeWidgetItem;
class VLBookmark;
class VLBookmarksController;
class VLBookmarksSidebarItem;
class VLBookmarksSidebarItemController;
class VLBookmarksSidebarOutlineView;
class VLBookmarksSearchScopeConfiguration;
class VLRepositoryFoldersWatcher;
class VLSearchController;

// Where the outline keeps the identifiers of its expanded rows across runs.
inline constexpr char VLBookmarksSidebarAutosaveName[] = "Bookmarks.Sidebar";

// The outline of the repositories manager: the root row "Repositories" with its groups and
// repository bookmarks in stored order, filtered through the window's search field, with the add
// and action menus below.
// It keeps the selection and the collapsed rows across reloads, renames rows in place, takes drops
// of rows and folders, and turns its commands into calls on the bookmarks controller. Its rows
// follow the item controller's reports, so that a change touches only the rows it concerns; the
// expanded rows are stored under "Bookmarks.Sidebar" and restored when the sidebar shows anew.
class VLBookmarksSidebarViewController : public VLViewController,
                                         public VLBookmarksSidebarItemControllerDelegate,
                                         public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLBookmarksSidebarViewController(QObject* parent = nullptr);
    ~VLBookmarksSidebarViewController() override;

    VLBookmarksController& bookmarkController() const { return *m_bookmarkController; }
    VLBookmarksSidebarOutlineView* outlineView() const;

    // Brings the rows up to date with the main context, keeping selection and expanded rows.
    void reloadBookmarks();
    QList<std::shared_ptr<VLBookmarksSidebarItem>> selectedItems() const;
    QList<std::shared_ptr<VLBookmark>> selectedObjects() const;
    // The one selected bookmark, else null.
    std::shared_ptr<VLBookmark> selectedBookmark() const;
    // Selects the row of the bookmark with that identifier alone; false when it has none.
    bool selectBookmarkWithID(const QString& bookmarkIdentifier);
    std::shared_ptr<VLBookmarksSidebarItem> itemForIdentifier(const QString& identifier) const;
    QTreeWidgetItem* rowForBookmark(const std::shared_ptr<VLBookmark>& bookmark) const;
    // The commands and their titles for the bookmarks (the context and action menus).
    void fillMenuForBookmarks(QMenu& menu, const QList<std::shared_ptr<VLBookmark>>& bookmarks);
    void fillAddMenu(QMenu& menu);
    // Opens the context menu of the row under the point (of the outline's viewport).
    void showContextMenu(const QPoint& point);

    bool validateUserInterfaceItem(QAction* item) override;

    void bookmarksSidebarItemControllerDidReloadItems(VLBookmarksSidebarItemController& controller) override;
    void bookmarksSidebarItemControllerDidDeleteItems(
        VLBookmarksSidebarItemController& controller, const QList<qsizetype>& indexes,
        const std::shared_ptr<VLBookmarksSidebarItem>& parent) override;
    void bookmarksSidebarItemControllerDidInsertItems(
        VLBookmarksSidebarItemController& controller, const QList<qsizetype>& indexes,
        const std::shared_ptr<VLBookmarksSidebarItem>& parent) override;
    void bookmarksSidebarItemControllerDidUpdateItems(
        VLBookmarksSidebarItemController& controller,
        const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items) override;

    // The window's search field filters the rows by name while the manager is shown.
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;

Q_SIGNALS:
    void selectionDidChange();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void registerCommands();
    // Runs a change of the item controller, whose reports change the rows, with one repaint.
    void changeRows(const std::function<void()>& change);
    QAction* addCommand(QMenu& menu, const QString& title, const char* command);
    // The bookmarks of the clicked row, or of the selection when the click was in it.
    QList<std::shared_ptr<VLBookmark>> affectedObjects() const;
    std::shared_ptr<VLBookmark> singleAffectedBookmark() const;
    QTreeWidgetItem* makeRow(const std::shared_ptr<VLBookmarksSidebarItem>& item);
    const QIcon& folderIcon();
    void configureRow(QTreeWidgetItem* row, const VLBookmarksSidebarItem& item) const;
    void configureRepositoryRows();
    void showDistinguishingFolders();
    QStringList selectedRowIdentifiers() const;
    // Selects the rows of those identifiers that still have one, and no other.
    void selectRows(const QStringList& identifiers);
    // Selects the bookmarks' rows alone, opening the groups they lie in, and scrolls to the first.
    void revealBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks);
    void watchMissingRepositoryFolders();
    void forgetRows(QTreeWidgetItem* row);
    QTreeWidgetItem* rowForParentItem(const std::shared_ptr<VLBookmarksSidebarItem>& parent) const;
    QList<std::shared_ptr<VLBookmarksSidebarItem>>
    childItemsOfParent(const std::shared_ptr<VLBookmarksSidebarItem>& parent) const;
    // Opens the row and keeps it among those stored open.
    void openRow(QTreeWidgetItem* row);
    void openRepository(bool inNewWindow);
    void addBookmarkFolder();
    void editRow(QTreeWidgetItem* row);
    // A blank name is refused and the editor stays open.
    bool commitRename(QTreeWidgetItem* row, const QString& text);
    Qt::DropAction validateDrop(const QMimeData& data, QTreeWidgetItem* parent, qsizetype childIndex) const;
    void acceptDrop(const QMimeData& data, QTreeWidgetItem* parent, qsizetype childIndex);
    QList<std::shared_ptr<VLBookmarksSidebarItem>> itemsFromPasteboard(const QMimeData& data) const;
    std::shared_ptr<VLBookmarksSidebarItem> itemForRow(const QTreeWidgetItem* row) const;

    std::unique_ptr<VLBookmarksController> m_bookmarkController;
    // Guarded: the outline goes with the widget that holds the view, which may go first.
    QPointer<VLBookmarksSidebarOutlineView> m_outlineView;
    VLSearchController* m_searchController = nullptr;
    std::shared_ptr<VLBookmarksSearchScopeConfiguration> m_searchScopeConfiguration;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_actionButton = nullptr;
    std::unique_ptr<VLBookmarksSidebarItemController> m_itemController;
    QIcon m_folderIcon;
    QIcon m_bookmarkIcon;
    QHash<QString, QTreeWidgetItem*> m_rows;
    // Without any ever opened or closed in this account, the root shows open.
    VLSidebarExpandedRows m_expandedRows;
    // The row a context menu was opened on, while it is open.
    QString m_clickedIdentifier;
    // The rows the user selected last: a search that hides them selects them again as it lets them
    // back, and as it ends.
    QStringList m_chosenIdentifiers;
    bool m_reloading = false;
    ObserverToken m_bookmarksObserver;
    // A repository found gone (or back) dims (or lights) its rows at once, without a reload.
    std::vector<ObserverToken> m_repositoryObservers;
    // A window's watch that dimmed a row went with the folder: the list itself sees it come back.
    VLRepositoryFoldersWatcher* m_missingFoldersWatcher;
};
