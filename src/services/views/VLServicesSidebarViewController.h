#pragma once

#include "VLServicesObserving.h"
#include "VLServicesSidebarItemControllerDelegate.h"
#include "VLSidebarExpandedRows.h"
#include "VLViewController.h"

#include <QHash>
#include <memory>

class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class VLServiceAccount;
class VLServiceAccountActionSenderValidator;
class VLServiceAccountController;
class VLServiceRepositoryController;
class VLServicesObserver;
class VLServicesSidebarItem;
class VLServicesSidebarItemController;

// Where the outline keeps the identifiers of its expanded rows across runs.
inline constexpr char VLServicesSidebarAutosaveName[] = "Services.Sidebar";

// The left column of the services view: the services with configured accounts as headers, their
// accounts, and under each account the organisations, groups and inviters it reaches. Rows follow
// the item controller's reports, so a reload keeps selection and expanded rows; the expanded rows
// are stored by their identifiers. The add button lists the service types, the action button and
// the context menu the commands of the accounts pointed at, which the account controller runs.
class VLServicesSidebarViewController : public VLViewController,
                                        public VLServicesSidebarItemControllerDelegate,
                                        public VLServicesObserving {
    Q_OBJECT
public:
    explicit VLServicesSidebarViewController(QObject* parent = nullptr);
    ~VLServicesSidebarViewController() override;

    QTreeWidget* outlineView() const { return m_outlineView; }
    QToolButton* addButton() const { return m_addButton; }
    QToolButton* actionButton() const { return m_actionButton; }
    VLServiceAccountController& serviceAccountController() const { return *m_serviceAccountController; }
    // The controller of the last Create Repository command; none before one.
    VLServiceRepositoryController* serviceRepositoryController() const
    {
        return m_serviceRepositoryController.get();
    }
    VLServicesSidebarItemController* sidebarItemController() const { return m_itemController.get(); }

    QList<std::shared_ptr<VLServicesSidebarItem>> selectedItems() const;
    QList<std::shared_ptr<VLServiceAccount>> selectedObjects() const;
    // With one organisation, group or inviter selected: the user account it is reached through.
    std::shared_ptr<VLServiceAccount> parentSelectedObject() const;
    // Selects exactly that account's first row; false when it has none (the selection stays).
    bool selectAccountWithID(const QString& uuid);
    bool postsSelectionDidChangeNotifications() const { return m_postsSelectionDidChange; }
    void setPostsSelectionDidChangeNotifications(bool posts) { m_postsSelectionDidChange = posts; }
    // Every account and then their organisations, fetched afresh.
    void reloadAccounts();
    void reloadItems();

    void fillAddMenu(QMenu& menu);
    void fillMenuForServiceAccounts(QMenu& menu, const QList<std::shared_ptr<VLServiceAccount>>& accounts);
    void showContextMenu(const QPoint& point);
    bool validateUserInterfaceItem(QAction* item) override;

    void servicesSidebarItemControllerDidReloadItems(VLServicesSidebarItemController& controller) override;
    void servicesSidebarItemControllerDidDeleteItems(
        VLServicesSidebarItemController& controller, const QList<qsizetype>& indexes,
        const std::shared_ptr<VLServicesSidebarItem>& parent) override;
    void servicesSidebarItemControllerDidInsertItems(
        VLServicesSidebarItemController& controller, const QList<qsizetype>& indexes,
        const std::shared_ptr<VLServicesSidebarItem>& parent) override;
    void
    servicesSidebarItemControllerDidMoveItem(VLServicesSidebarItemController& controller, qsizetype from,
                                             qsizetype to,
                                             const std::shared_ptr<VLServicesSidebarItem>& parent) override;
    void servicesSidebarItemControllerDidUpdateItems(VLServicesSidebarItemController& controller,
                                                     const Items& items) override;

    void serviceAccountsDidUpdate(const Notification& notification) override;
    // A list's merge makes and drops the owners who share repositories with the account, which
    // the sidebar lists under it.
    void serviceRepositoriesDidUpdate(const Notification& notification) override;

Q_SIGNALS:
    void selectionDidChange();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void registerCommands();
    QTreeWidgetItem* makeRow(const std::shared_ptr<VLServicesSidebarItem>& item);
    void configureRow(QTreeWidgetItem* row, const VLServicesSidebarItem& item);
    // Shows the account's own picture on its row once loaded; a failed load keeps the drawing.
    void loadAvatar(QTreeWidgetItem* row, const VLServiceAccount& account);
    void forgetRows(QTreeWidgetItem* row);
    QTreeWidgetItem* rowForParentItem(const std::shared_ptr<VLServicesSidebarItem>& parent) const;
    std::shared_ptr<VLServicesSidebarItem> itemForRow(const QTreeWidgetItem* row) const;
    // The account's row, its parents opened so that it is seen; null for none.
    QTreeWidgetItem* revealRowForAccountWithID(const QString& uuid);
    // Selects again the accounts whose rows a reload made anew, as when an edited host moved one
    // under another service.
    void reselectAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts);
    QAction* addCommand(QMenu& menu, const QString& title, const char* command,
                        const QList<std::shared_ptr<VLServiceAccount>>& accounts);
    // The accounts of the clicked row, or of the selection when the click was in it.
    QList<std::shared_ptr<VLServiceAccount>> affectedObjects() const;

    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServiceRepositoryController> m_serviceRepositoryController;
    std::unique_ptr<VLServiceAccountActionSenderValidator> m_actionValidator;
    std::unique_ptr<VLServicesSidebarItemController> m_itemController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    VLSidebarExpandedRows m_expandedRows;
    QTreeWidget* m_outlineView = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_actionButton = nullptr;
    QHash<QString, QTreeWidgetItem*> m_rows;
    QString m_clickedIdentifier;
    bool m_reloading = false;
    bool m_postsSelectionDidChange = true;
};
