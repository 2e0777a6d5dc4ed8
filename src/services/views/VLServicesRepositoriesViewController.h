#pragma once

#include "NotificationCenter.h"
#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"
#include "VLViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class VLSearchController;
class VLServiceAccount;
class VLServiceAccountController;
class VLServiceRepository;
class VLServiceRepositoriesSearchScopeConfiguration;
class VLServiceRepositoryController;
class VLServicesObserver;
class VLServicesRepositoryCellView;
class VLServicesRepositoryListModel;
class VLSettingsItem;
class VLSettingsTableView;
class QListView;

// An account's Repositories page: a warning when its credentials failed, it is offline or the last
// reload failed, and the "Repositories" group, in a settings table; below it a list of the
// repositories the account reaches (for an organisation or inviter under a user account, those
// reached through that user), private rows marked, filtered by the window's search field. A row
// offers Clone, or Quick Clone while Alt is held, and Open and Clone… when a folder of its name is in
// the default clone folder. The list is one view over a model, so thousands of rows cost only those
// drawn.
class VLServicesRepositoriesViewController : public VLViewController,
                                             public VLServicesObserving,
                                             public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLServicesRepositoriesViewController(QObject* parent = nullptr);
    ~VLServicesRepositoriesViewController() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account);
    const std::shared_ptr<VLServiceAccount>& parentServiceAccount() const { return m_parentServiceAccount; }
    void setParentServiceAccount(std::shared_ptr<VLServiceAccount> account);
    // The warning and group rows above the list.
    VLSettingsTableView* tableView() const { return m_tableView; }
    QListView* repositoriesListView() const { return m_repositoriesListView; }
    VLServicesRepositoryListModel* repositoriesListModel() const { return m_repositoriesListModel; }
    const QString& searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString& pattern);

    void reloadServiceRepositories();
    // The shown account's repository commands (reload, create); none without an account.
    VLServiceRepositoryController* serviceRepositoryController();

    void serviceAccountsDidUpdate(const Notification& notification) override;
    void serviceRepositoriesDidUpdate(const Notification& notification) override;
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    void windowDidBecomeMain(const Notification& notification) override;
    void alternateKeyDown(QKeyEvent* event) override;
    void alternateKeyUp(QKeyEvent* event) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void registerCommands();
    QList<std::shared_ptr<VLServiceRepository>> fetchServiceRepositories() const;
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems(QString* key) const;
    void reloadSettingsItems();
    // A clone that ended may have filled a folder of a row's name: its Clone becomes Open.
    void reloadCloneDirectoryFolderNames();
    void fitTableToItsRows();
    void performRepositoryCommand(int row, const QString& selector);
    // The account whose repositories the commands reach: an inviter's are its invited user's.
    std::shared_ptr<VLServiceAccount> repositoriesServiceAccount() const;

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::shared_ptr<VLServiceAccount> m_parentServiceAccount;
    std::unique_ptr<VLServiceRepositoryController> m_serviceRepositoryController;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    ObserverToken m_cloneDidFinishObserver;
    std::shared_ptr<VLServiceRepositoriesSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    VLSettingsTableView* m_tableView = nullptr;
    QPointer<QWidget> m_tableRows;
    QListView* m_repositoriesListView = nullptr;
    VLServicesRepositoryListModel* m_repositoriesListModel = nullptr;
    VLServicesRepositoryCellView* m_repositoryCellView = nullptr;
    // What the settings rows were made from: they are made again only when it changes.
    QString m_settingsItemsKey;
    QString m_searchPattern;
    // Bumped by every change the rows show that the view state does not hold.
    qint64 m_contentGeneration = 0;
    // The list's rows were made anew by this update of the page.
    bool m_rowsChanged = false;
};
