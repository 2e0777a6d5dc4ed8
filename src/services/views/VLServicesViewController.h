#pragma once

#include "NotificationCenter.h"
#include "VLNavigableViewController.h"

#include <memory>

class QSplitter;
class QStackedWidget;
class VLEmptyViewController;
class VLServiceAccount;
class VLServiceAccountController;
class VLServicesDashboardViewController;
class VLServicesDetailViewController;
class VLServicesSidebarViewController;
class VLServicesTouchBarController;

// The hosting services, a main window's content: the services sidebar on the left and, by its
// selection, the dashboard (nothing selected), the selected account's pages (one), or a
// placeholder that removes the selected accounts (several). Every account and its organisations
// are fetched afresh when the view is shown and whenever its window becomes the main one. While one
// account is selected the view stands for the page it shows: its route, and the window's title
// "username (Service)" over what the page lists.
class VLServicesViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLServicesViewController(QObject* parent = nullptr);
    ~VLServicesViewController() override;
    // Main windows show this view for "mainView.Services".
    static void registerContentViewControllerFactory();

    VLServicesSidebarViewController& sidebarViewController() const { return *m_sidebarViewController; }
    VLServicesDetailViewController& detailViewController() const { return *m_detailViewController; }
    VLServicesDashboardViewController& emptySelectionViewController() const
    {
        return *m_dashboardViewController;
    }
    VLEmptyViewController& multipleSelectionViewController() const
    {
        return *m_multipleSelectionViewController;
    }
    VLServiceAccountController& serviceAccountController() const { return *m_serviceAccountController; }
    // The pane shown beside the sidebar.
    QWidget* contentPane() const;

    std::shared_ptr<VLServiceAccount> selectedServiceAccount() const;
    std::shared_ptr<VLServiceAccount> parentSelectedServiceAccount() const;
    // Selects the account without the selection's own update; false when the sidebar lacks it.
    bool selectAccountWithID(const QString& uuid);
    // The routes "/services/account/:account/repositories", "…/public-keys" and "…/info".
    bool showServicesPage(const QString& navigationIdentifier, const QString& accountUUID) override;
    void reloadServiceAccounts();

    QString navigationIdentifier() const override;
    QUrl navigationURL() const override;
    QString windowTitle() const override;
    QString windowSubtitle() const override;
    VLServicesTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    void windowDidBecomeMain(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void updateDetail();
    void scheduleReloadOfServiceAccounts();
    // A new bar for the selection and the page shown, when either changed.
    void updateTouchBar();
    // The window hears of the page shown, its route and its title.
    void updateNavigation();

    std::unique_ptr<VLServicesSidebarViewController> m_sidebarViewController;
    std::unique_ptr<VLServicesDetailViewController> m_detailViewController;
    std::unique_ptr<VLServicesDashboardViewController> m_dashboardViewController;
    std::unique_ptr<VLEmptyViewController> m_multipleSelectionViewController;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServicesTouchBarController> m_touchBarController;
    // The lists' counts show in the window's subtitle.
    ObserverToken m_repositoriesDidUpdate;
    ObserverToken m_publicKeysDidUpdate;
    bool m_reloadScheduled = false;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_contentStack = nullptr;
};
