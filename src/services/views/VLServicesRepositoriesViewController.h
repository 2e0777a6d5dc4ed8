#pragma once

#include "VLSearchControllerDelegate.h"
#include "VLServicesObserving.h"
#include "VLViewController.h"

#include <QStringList>
#include <memory>

class VLSearchController;
class VLServiceAccount;
class VLServiceAccountController;
class VLServiceRepository;
class VLServiceRepositoriesSearchScopeConfiguration;
class VLServiceRepositoryController;
class VLServicesObserver;
class VLSettingsItem;
class VLSettingsTableView;

// An account's Repositories page: a warning when its credentials failed, it is offline or the last
// reload failed; the "Repositories" group; a row per repository it reaches (for an organisation or
// inviter under a user account, those reached through that user), private rows marked, filtered by
// the window's search field. A row offers Clone, or Quick Clone while Alt is held, and Open and
// Clone… when a folder of its name is in the default clone folder.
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
    VLSettingsTableView* tableView() const { return m_tableView; }
    const QString& searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString& pattern);

    void reloadServiceRepositories();
    // The shown account's repository commands (reload, create); none without an account.
    VLServiceRepositoryController* serviceRepositoryController();
    QList<std::shared_ptr<VLServiceRepository>> listedServiceRepositories() const;

    void serviceAccountsDidUpdate(const Notification& notification) override;
    void serviceRepositoriesDidUpdate(const Notification& notification) override;
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    void alternateKeyDown(QKeyEvent* event) override;
    void alternateKeyUp(QKeyEvent* event) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() const;
    std::shared_ptr<VLServiceRepository> serviceRepositoryFromSender(QObject* sender) const;

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::shared_ptr<VLServiceAccount> m_parentServiceAccount;
    std::unique_ptr<VLServiceRepositoryController> m_serviceRepositoryController;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::shared_ptr<VLServiceRepositoriesSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    VLSettingsTableView* m_tableView = nullptr;
    QStringList m_cloneDirectoryFolderNames;
    QString m_searchPattern;
    bool m_alternateKeyDown = false;
    // Bumped by every change the rows show that the view state does not hold.
    qint64 m_contentGeneration = 0;
};
