#pragma once

#include "VLDialogueViewController.h"
#include "VLErrorController.h"
#include "VLInsecureHostWarningLabel.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAuthenticationMethodsController.h"
#include "VLServicesAccountFormControllerDelegate.h"
#include "VLServicesAccountView.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <optional>

class QLineEdit;
class VLServiceAccount;
class VLServicesAccountFormController;
class VLDialogueWindowController;

// The add- and edit-account sheet of one service type: its form edits the type's account
// controller, the submit button follows the controller's input checks, and submitting checks the
// credentials with the service ("Validating…", or "Authorizing…" first where the method signs in
// through the browser) while Cancel stops the check. A certificate nobody vouches for on a
// self-hosted server asks "Trust Server"; any other failure shows as an alert. The sheet ends
// with the validated credentials, which its opener turns into an account; it writes nothing.
class VLServicesAccountDialogueViewController : public VLDialogueViewController,
                                                private VLServicesAccountFormControllerDelegate {
    Q_OBJECT
public:
    // The dialogue of the type, adding, or editing the account when one is given; none for a
    // type without one (a custom server has its own).
    static std::unique_ptr<VLServicesAccountDialogueViewController>
    dialogueForServiceType(VLServiceType type, std::shared_ptr<VLServiceAccount> account = nullptr);
    ~VLServicesAccountDialogueViewController() override;

    VLServiceType serviceType() const { return m_serviceType; }
    // Set before the view loads; none while adding.
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account);
    VLServicesAccountFormController& accountController();
    // Set once the service accepted them; read by the opener after the sheet ended with 1.
    const std::optional<VLServiceAccountCredentials>& serviceAccountCredentials() const
    {
        return m_serviceAccountCredentials;
    }
    bool needsValidation() const { return !m_serviceAccountCredentials; }
    bool isValidating() const { return m_validating; }
    // The trust question shown now, for its opener and tests.
    QMessageBox* alert() const { return m_alert; }
    // The two-factor code sheet shown now, for tests.
    VLDialogueWindowController* authenticationCodeSheet() const { return m_authenticationCodeSheet.get(); }
    VLErrorController& errorController() { return m_errorController; }

    bool validatesSubmitButton() const override { return m_submitEnabled; }

protected:
    struct Texts {
        QString addTitle;
        QString messageText;
        QString editTitle;
    };
    VLServicesAccountDialogueViewController(VLServiceType type, const Texts& texts);

    // Which rows the type's form has above the user name.
    enum class LeadingField { Host, CollectionName, AccountName };
    virtual QList<LeadingField> leadingFields() const = 0;
    // Shows and hides the rows for the controller's method.
    virtual void updateInputFields(VLServicesAccountView& form) = 0;
    // Self-hosted types ask whether to trust a server whose certificate failed.
    virtual bool asksToTrustServer() const { return false; }
    // The token row edits the controller's password where the type keeps its token there.
    virtual bool tokenFieldEditsPassword() const { return false; }
    // Types whose authorisation is itself the check end with it.
    virtual bool authorizationValidatesCredentials() const { return false; }

    QWidget* loadContentView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool submitDialogue(ErrorPtr* error) override;
    bool cancelDialogue(ErrorPtr* error) override;

    VLServicesAccountView* form() const { return m_form; }

private:
    // Marks the methods the form cannot offer now, with the reason.
    void updateUnavailableMethods();
    void accountControllerDidValidateCredentials(VLServicesAccountFormController& controller) override;
    void accountControllerDidAuthorize(VLServicesAccountFormController& controller) override;
    void accountControllerDidFailWithError(VLServicesAccountFormController& controller,
                                           const ErrorPtr& error) override;
    void accountControllerNeedsAuthenticationCode(VLServicesAccountFormController& controller) override;

    QLineEdit* makeField(const QString& name, const QString& placeholder,
                         QString VLServicesAccountFormController::*value);
    void bindField(QLineEdit* field, QString VLServicesAccountFormController::*value);
    void authenticationMethodSelectionDidChange();
    // The shown sheet takes the height of the rows it shows now: no blank band under them.
    void fitSheetToRows();
    void updateSubmitButton();
    void setValidating(bool validating, const QString& progress = QString());
    void askToTrustServer(const ErrorPtr& error);
    void showServerTrustAlert(const ErrorPtr& error, const QByteArray& cookie,
                              const QByteArray& publicKeySHA256);

    const VLServiceType m_serviceType;
    const Texts m_texts;
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServicesAccountFormController> m_accountController;
    std::optional<VLServiceAccountCredentials> m_serviceAccountCredentials;
    bool m_validating = false;
    bool m_fitScheduled = false;
    bool m_submitEnabled = false;
    std::optional<qint64> m_shownMethod;
    VLErrorController m_errorController;
    VLServiceAuthenticationMethodsController m_methodsController;
    QPointer<QMessageBox> m_alert;
    std::shared_ptr<VLDialogueWindowController> m_authenticationCodeSheet;
    QPointer<VLServicesAccountView> m_form;
    QPointer<QComboBox> m_methodPopUp;
    // The OAuth application's rows, shown while the browser sign-in is chosen.
    QList<QPointer<QLineEdit>> m_oauthClientFields;
    QPointer<VLInsecureHostWarningLabel> m_insecureHostWarning;
};
