#pragma once

#include "VLDialogueViewController.h"
#include "VLErrorController.h"
#include "VLServiceAccountCredentials.h"
#include "VLServicesCustomAccountControllerDelegate.h"

#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <optional>

class QLineEdit;
class VLDialogueWindowController;
class VLServiceAccount;
class VLServicePrivateSSHKeyController;
class VLServicesCustomAccountController;
class VLServicesCustomAccountSSHCredentialsView;

// "Add Custom Server Account" / "Update Custom Account": the server's address, then the HTTP(S)
// user name and password, or the SSH user name with a password or a private key. Submitting loads
// a chosen key into the SSH agent first (asking for its passphrase when the agent needs it), then
// tests the credentials with the server ("Validating…"; Cancel stops the test). A certificate
// nobody vouches for asks "Trust Server", which pins the key the server showed. The sheet ends
// with the tested credentials, which its opener turns into an account.
class VLServicesCustomAccountViewController : public VLDialogueViewController,
                                              private VLServicesCustomAccountControllerDelegate {
    Q_OBJECT
public:
    // Edits the account when one is given.
    explicit VLServicesCustomAccountViewController(
        std::shared_ptr<VLServiceAccount> serviceAccount = nullptr);
    ~VLServicesCustomAccountViewController() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    // A new account may start from a remote's address; set before the view loads.
    void setRemoteURLString(const QString& string);
    VLServicesCustomAccountController& accountController();
    // Set once the server accepted them; read by the opener after the sheet ended with 1.
    const std::optional<VLServiceAccountCredentials>& serviceAccountCredentials() const
    {
        return m_serviceAccountCredentials;
    }
    bool needsValidation() const { return !m_serviceAccountCredentials; }
    bool isValidating() const { return m_validating; }
    // Chooses the key in the private-key pop-up, adding it when the pop-up does not list it.
    void setPrivateSSHKeyFileURL(const QUrl& url);
    // The trust question and the passphrase sheet shown now, for tests.
    QMessageBox* alert() const { return m_alert; }
    VLDialogueWindowController* passphraseSheet() const { return m_passphraseSheet.get(); }
    VLErrorController& errorController() { return m_errorController; }

    bool validatesSubmitButton() const override { return m_submitEnabled; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;
    bool submitDialogue(ErrorPtr* error) override;
    bool cancelDialogue(ErrorPtr* error) override;

private:
    void
    customAccountControllerDidChangeCredentialsType(VLServicesCustomAccountController& controller) override;
    void
    customAccountControllerDidValidateCredentials(VLServicesCustomAccountController& controller) override;
    void customAccountControllerDidFailWithError(VLServicesCustomAccountController& controller,
                                                 const ErrorPtr& error) override;

    void updateDialogue();
    void updateCredentialsView();
    void updateInputFields();
    void updateSubmitButton();
    void reloadPrivateKeys();
    void privateKeySelectionDidChange(int index);
    void credentialsDidChange();
    void setValidating(bool validating);
    bool needsLoadingPrivateKeyFile() const;
    void loadPrivateKey();
    void askForPassphrase(const QString& keyPath, const QString& refusal);
    void askToTrustServer(const ErrorPtr& error);
    VLServicePrivateSSHKeyController& privateSSHKeyController();

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServicesCustomAccountController> m_accountController;
    std::unique_ptr<VLServicePrivateSSHKeyController> m_privateSSHKeyController;
    std::optional<VLServiceAccountCredentials> m_serviceAccountCredentials;
    bool m_validating = false;
    bool m_loadingKey = false;
    bool m_submitEnabled = false;
    VLErrorController m_errorController;
    QPointer<QMessageBox> m_alert;
    std::shared_ptr<VLDialogueWindowController> m_passphraseSheet;
    QPointer<QLineEdit> m_remoteURLField;
    QPointer<QWidget> m_credentialsView;
    QPointer<QWidget> m_HTTPCredentialsView;
    QPointer<QLineEdit> m_HTTPUsernameField;
    QPointer<QLineEdit> m_HTTPPasswordField;
    QPointer<VLServicesCustomAccountSSHCredentialsView> m_SSHCredentialsView;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
