#pragma once

#include "VLServicesObserving.h"
#include "VLViewController.h"

#include <QList>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class VLAvatarImageView;
class VLServiceAccount;
class VLServicesAccountViewController;
class VLServicesObserver;
class VLServicesPublicKeysViewController;
class VLServicesRepositoriesViewController;

// The pages of the selected account's pane, by their content type.
enum class VLServicesDetailContentViewType : qint64 { Repositories = 0, PublicKeys = 1, Account = 2 };

// The pane of one selected account: a header with its picture and names, then the pages its kind
// offers over a segmented bar, Repositories
// for every account, Account for user accounts and organisations (not for an inviter, whose
// account this is not).
class VLServicesDetailViewController : public VLViewController, public VLServicesObserving {
    Q_OBJECT
public:
    explicit VLServicesDetailViewController(QObject* parent = nullptr);
    ~VLServicesDetailViewController() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account)
    {
        m_serviceAccount = std::move(account);
    }
    const std::shared_ptr<VLServiceAccount>& parentServiceAccount() const { return m_parentServiceAccount; }
    void setParentServiceAccount(std::shared_ptr<VLServiceAccount> account)
    {
        m_parentServiceAccount = std::move(account);
    }

    QList<VLServicesDetailContentViewType> availableContentViewTypes() const;
    VLServicesDetailContentViewType selectedContentViewType() const { return m_selectedContentViewType; }
    // Shows the page when the account offers it; false otherwise.
    bool showContentView(VLServicesDetailContentViewType type);
    void reloadContentView();

    QTabBar* segmentedControl() const { return m_segments; }
    VLAvatarImageView* avatarImageView() const { return m_avatarImageView; }
    QLabel* usernameLabel() const { return m_usernameLabel; }
    QLabel* displayNameLabel() const { return m_displayNameLabel; }
    QPushButton* openWebURLButton() const { return m_openWebURLButton; }
    // An account is shown and its page's address is a web address.
    bool canOpenServiceAccountWebURL() const;
    void openServiceAccountWebURL();
    VLServicesRepositoriesViewController& repositoriesViewController() const
    {
        return *m_repositoriesViewController;
    }
    VLServicesAccountViewController& accountViewController() const { return *m_accountViewController; }
    // The switch's and the pages' commands that menus and the Touch Bar send to the pane.
    bool validateUserInterfaceItem(QAction* item) override;
    VLServicesPublicKeysViewController& publicKeysViewController() const
    {
        return *m_publicKeysViewController;
    }
    // What a refresh learnt of the account (its names, picture, web page) reaches the header.
    void serviceAccountsDidUpdate(const Notification& notification) override;

Q_SIGNALS:
    void serviceSectionDidChange();

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void updateHeader();
    void updateSegments();
    void showSelectedPage();

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::shared_ptr<VLServiceAccount> m_parentServiceAccount;
    std::unique_ptr<VLServicesRepositoriesViewController> m_repositoriesViewController;
    std::unique_ptr<VLServicesPublicKeysViewController> m_publicKeysViewController;
    std::unique_ptr<VLServicesAccountViewController> m_accountViewController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    VLAvatarImageView* m_avatarImageView = nullptr;
    QLabel* m_usernameLabel = nullptr;
    QLabel* m_displayNameLabel = nullptr;
    QPushButton* m_openWebURLButton = nullptr;
    QTabBar* m_segments = nullptr;
    QStackedWidget* m_pages = nullptr;
    VLServicesDetailContentViewType m_selectedContentViewType = VLServicesDetailContentViewType::Repositories;
    bool m_updatingSegments = false;
};
