#pragma once

#include "Error.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceEnumerations.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>

class VLAction;
class VLActionManager;
class VLDialogueWindowController;
class VLServiceAccount;
class VLServicePrivateSSHKeyController;

// Runs the account commands of the services window: adding and editing through the dialogues of
// each type, removing after a confirmation sheet, reloading accounts and their organisations, the
// default clone protocol, opening an account's page. Failures of creating, updating and removing
// are shown as alerts on its window, and a failed backup is shown apart from the change it
// followed. Commands on an account on its way out do nothing. Main thread only.
class VLServiceAccountController {
public:
    explicit VLServiceAccountController(VLActionManager* actionManager = nullptr);
    ~VLServiceAccountController();

    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }

    bool canAddServiceAccount(VLServiceType type) const;
    bool canEditServiceAccount(const std::shared_ptr<VLServiceAccount>& account) const;
    void addServiceAccount(VLServiceType type);
    void editServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
    // A Git server of no known kind, optionally starting from a remote's address.
    void addCustomServiceAccount(const QString& remoteURLString = {});
    void createServiceAccountWithServiceAccountCredentials(const VLServiceAccountCredentials& credentials);
    void updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                              const VLServiceAccountCredentials& credentials);

    void removeServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
    void removeServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts);
    void performRemoveServiceAccountsAction(const QList<std::shared_ptr<VLServiceAccount>>& accounts);

    // In the background, as when the window becomes main: a failure is not shown (a refused token
    // or an unreachable host marks the account, which its rows show), so that no alert, whose
    // closing makes the window main again, leads to the next one.
    void reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account, bool forceUpdate = false);
    // The user's own refresh, forced: a failure that marks nothing on the account (a server
    // failing inside) is an alert on the window.
    void refreshServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
    void reloadServiceAccountOrganizations(const std::shared_ptr<VLServiceAccount>& account,
                                           bool forceUpdate);
    void reloadAllServiceAccounts(bool forceUpdate = false);
    void reloadAllServiceAccountOrganizations(bool forceUpdate = false);

    void setDefaultCloneProtocol(VLServiceCloneProtocol protocol,
                                 const std::shared_ptr<VLServiceAccount>& account);
    // Keeps the key file for the account's SSH remotes and loads it into the SSH agent; an empty
    // path keeps none.
    void setPrivateSSHKey(const std::shared_ptr<VLServiceAccount>& account, const QString& keyPath);
    // Loads the account's key into the SSH agent, asking for its passphrase when the keychain has
    // none that works; the handler (optional) gets the outcome.
    void loadPrivateSSHKey(const std::shared_ptr<VLServiceAccount>& account,
                           std::function<void(const ErrorPtr&)> completion = {});
    VLServicePrivateSSHKeyController& privateSSHKeyController();
    // The account's page, else its service's; only http and https are opened.
    void openServiceAccountInBrowser(const std::shared_ptr<VLServiceAccount>& account);

    // The sheet shown now, if any.
    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }

private:
    // Marked for deletion, or its record gone from the store.
    static bool isRemoved(const VLServiceAccount& account);
    void reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account, bool forceUpdate,
                              bool showsFailure);
    void perform(const std::shared_ptr<VLAction>& action, std::function<void(const ErrorPtr&)> completion);
    void presentError(const ErrorPtr& error) const;
    void presentBackupError(const ErrorPtr& error) const;
    void showDialogue(std::shared_ptr<VLDialogueWindowController> dialogue,
                      std::function<void(int)> completion);
    // Shows an account sheet; once it is submitted with credentials, hands them on.
    template <class Sheet>
    void showAccountSheet(std::unique_ptr<Sheet> sheet,
                          std::function<void(const VLServiceAccountCredentials&)> submitted);

    void askForPassphrase(const QString& keyPath, const QString& refusal,
                          std::function<void(const ErrorPtr&)> completion);

    VLActionManager* m_actionManager;
    std::unique_ptr<VLServicePrivateSSHKeyController> m_privateSSHKeyController;
    QPointer<QWidget> m_window;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    // Accounts just created, whose organisations follow their first reload.
    QSet<QString> m_accountsAwaitingOrganizations;
    // Work that ends after the controller went finds it gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
