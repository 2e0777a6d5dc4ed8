#include "VLServicesAccountDialogueViewController.h"

#include "MainQueue.h"
#include "VLDialogueWindowController.h"
#include "VLInsecureHostWarningLabel.h"
#include "VLServerTrustAlert.h"
#include "VLServiceErrors.h"
#include "VLServiceServerTrustEvaluator.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"
#include "VLServicesAzureDevOpsAccountViewController.h"
#include "VLServicesAzureDevOpsServerAccountViewController.h"
#include "VLServicesBeanstalkAccountViewController.h"
#include "VLServicesBitbucketAccountViewController.h"
#include "VLServicesGitHubAccountViewController.h"
#include "VLServicesGitHubAuthenticationCodeViewController.h"
#include "VLServicesGitHubEnterpriseAccountViewController.h"
#include "VLServicesGitLabAccountViewController.h"
#include "VLServicesGitLabCEEEAccountViewController.h"
#include "VLServicesGitSwarmAccountViewController.h"
#include "VLServicesStashAccountViewController.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

std::unique_ptr<VLServicesAccountDialogueViewController>
VLServicesAccountDialogueViewController::dialogueForServiceType(VLServiceType type,
                                                                std::shared_ptr<VLServiceAccount> account)
{
    std::unique_ptr<VLServicesAccountDialogueViewController> dialogue;
    switch (type) {
    case VLServiceType::GitHub:
        dialogue = std::make_unique<VLServicesGitHubAccountViewController>();
        break;
    case VLServiceType::GitHubEnterprise:
        dialogue = std::make_unique<VLServicesGitHubEnterpriseAccountViewController>();
        break;
    case VLServiceType::Beanstalk:
        dialogue = std::make_unique<VLServicesBeanstalkAccountViewController>();
        break;
    case VLServiceType::Bitbucket:
        dialogue = std::make_unique<VLServicesBitbucketAccountViewController>();
        break;
    case VLServiceType::Stash:
        dialogue = std::make_unique<VLServicesStashAccountViewController>();
        break;
    case VLServiceType::GitLab:
        dialogue = std::make_unique<VLServicesGitLabAccountViewController>();
        break;
    case VLServiceType::GitLabCEEE:
        dialogue = std::make_unique<VLServicesGitLabCEEEAccountViewController>();
        break;
    case VLServiceType::GitSwarm:
        dialogue = std::make_unique<VLServicesGitSwarmAccountViewController>();
        break;
    case VLServiceType::AzureDevOps:
        dialogue = std::make_unique<VLServicesAzureDevOpsAccountViewController>();
        break;
    case VLServiceType::AzureDevOpsServer:
        dialogue = std::make_unique<VLServicesAzureDevOpsServerAccountViewController>();
        break;
    case VLServiceType::None:
    case VLServiceType::Custom:
        return nullptr;
    }
    dialogue->setServiceAccount(std::move(account));
    return dialogue;
}

VLServicesAccountDialogueViewController::VLServicesAccountDialogueViewController(VLServiceType type,
                                                                                 const Texts& texts)
    : m_serviceType(type)
    , m_texts(texts)
{
    setShowsContentView(true);
    setMessageTitle(texts.addTitle);
    setMessageText(texts.messageText);
    setSubmitButtonTitle(tr("Add Account"));
    setHelpPath(QStringLiteral("manage-hosting-services/connect-accounts/mac"));
}

VLServicesAccountDialogueViewController::~VLServicesAccountDialogueViewController()
{
    if (m_accountController) {
        m_accountController->cancel();
        m_accountController->setDelegate(nullptr);
    }
}

void VLServicesAccountDialogueViewController::setServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    m_serviceAccount = std::move(account);
    m_accountController.reset();
    if (m_serviceAccount) {
        setMessageTitle(m_texts.editTitle);
        setSubmitButtonTitle(tr("Update Account"));
    } else {
        setMessageTitle(m_texts.addTitle);
        setSubmitButtonTitle(tr("Add Account"));
    }
}

VLServicesAccountFormController& VLServicesAccountDialogueViewController::accountController()
{
    if (!m_accountController) {
        m_accountController = VLServicesAccountFormController::accountControllerWithServiceType(
            m_serviceType, m_serviceAccount);
        m_accountController->setDelegate(this);
    }
    return *m_accountController;
}

QLineEdit* VLServicesAccountDialogueViewController::makeField(const QString& name, const QString& placeholder,
                                                              QString VLServicesAccountFormController::*value)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    bindField(field, value);
    return field;
}

void VLServicesAccountDialogueViewController::bindField(QLineEdit* field,
                                                        QString VLServicesAccountFormController::*value)
{
    field->setText(accountController().*value);
    connect(field, &QLineEdit::textEdited, this, [this, value](const QString& typed) {
        accountController().*value = typed;
        // Credentials checked before no longer stand for what the form now holds.
        m_serviceAccountCredentials.reset();
        updateSubmitButton();
    });
}

QWidget* VLServicesAccountDialogueViewController::loadContentView()
{
    auto& controller = accountController();
    QList<QPair<QString, QWidget*>> rows;
    QLineEdit* hostField = nullptr;
    for (const LeadingField field : leadingFields()) {
        switch (field) {
        case LeadingField::Host:
            hostField = makeField(QStringLiteral("hostField"), QStringLiteral("https://"),
                                  &VLServicesAccountFormController::host);
            rows.append({tr("Host:"), hostField});
            break;
        case LeadingField::CollectionName:
            rows.append({tr("Collection:"),
                         makeField(QStringLiteral("collectionNameField"), QStringLiteral("DefaultCollection"),
                                   &VLServicesAccountFormController::collectionName)});
            break;
        case LeadingField::AccountName:
            rows.append({tr("Account:"), makeField(QStringLiteral("accountNameField"), tr("Account Name"),
                                                   &VLServicesAccountFormController::accountName)});
            break;
        }
    }
    const auto methods = controller.authenticationMethods();
    if (!methods.isEmpty()) {
        m_methodPopUp = new QComboBox;
        m_methodPopUp->setObjectName(QStringLiteral("authenticationMethodPopUp"));
        m_methodsController.setMethods(methods);
        updateUnavailableMethods();
        m_methodsController.setCurrentAuthenticationMethod(controller.authenticationMethod());
        m_methodsController.setPopUpButton(m_methodPopUp);
        connect(m_methodPopUp, &QComboBox::activated, this,
                &VLServicesAccountDialogueViewController::authenticationMethodSelectionDidChange);
        rows.append({tr("Authentication:"), m_methodPopUp});
    }
    // Browser sign-in needs an OAuth application of the user's: until one is set up, the form
    // takes its client ID (and secret) while that method is chosen, and signs in once they are typed.
    if (controller.needsOAuthClientSettings()) {
        const auto addClientField = [&](const QString& name, const QString& label,
                                        QString VLServicesAccountFormController::*value, bool isSecret) {
            QLineEdit* field = makeField(name, tr("For browser sign-in"), value);
            field->setEchoMode(isSecret ? QLineEdit::Password : QLineEdit::Normal);
            m_oauthClientFields.append(field);
            rows.append({label, field});
        };
        addClientField(QStringLiteral("oauthClientIDField"), tr("OAuth Client ID:"),
                       &VLServicesAccountFormController::oauthClientID, false);
        if (controller.needsOAuthClientSecret())
            addClientField(QStringLiteral("oauthClientSecretField"), tr("OAuth Client Secret:"),
                           &VLServicesAccountFormController::oauthClientSecret, true);
    }

    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form = new VLServicesAccountView(rows, view);
    layout->addWidget(m_form);
    // Only forms with an address can warn of one.
    if (hostField) {
        m_insecureHostWarning = new VLInsecureHostWarningLabel(view);
        layout->addWidget(m_insecureHostWarning);
    }

    bindField(m_form->userNameField(), &VLServicesAccountFormController::username);
    bindField(m_form->passwordField(), &VLServicesAccountFormController::password);
    bindField(m_form->privateTokenField(), tokenFieldEditsPassword()
                                               ? &VLServicesAccountFormController::password
                                               : &VLServicesAccountFormController::privateToken);
    if (tokenFieldEditsPassword())
        connect(m_form->privateTokenField(), &QLineEdit::textEdited, m_form->passwordField(),
                &QLineEdit::setText);
    if (hostField) {
        connect(hostField, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_insecureHostWarning->updateWithURLString(text);
            fitSheetToRows();
        });
        // An account edited again comes with its address: a plain HTTP one warns from the start.
        m_insecureHostWarning->updateWithURLString(hostField->text());
    }
    return view;
}

void VLServicesAccountDialogueViewController::updateUnavailableMethods()
{
    auto& controller = accountController();
    QHash<qint64, QString> unavailable;
    // A browser sign-in whose OAuth application this form takes stays a choice: chosen, it shows
    // the application's rows.
    const bool takesClientSettings = controller.needsOAuthClientSettings();
    for (const auto& info : controller.authenticationMethods())
        if (QString hint;
            !controller.isAuthenticationMethodAvailable(info.value(), &hint) && !takesClientSettings)
            unavailable.insert(info.value(), hint);
    m_methodsController.setUnavailableMethods(unavailable);
}

void VLServicesAccountDialogueViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    authenticationMethodSelectionDidChange();
}

void VLServicesAccountDialogueViewController::viewDidAppear()
{
    VLDialogueViewController::viewDidAppear();
    focusFirstTextField();
    // The sheet takes its size as it opens, for a width of its own choosing: once open, it fits
    // its rows at the width it has.
    QTimer::singleShot(0, this, &VLServicesAccountDialogueViewController::fitSheetToRows);
}

bool VLServicesAccountDialogueViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A row, the warning, the progress line or the error area came or went: the shown sheet takes
    // the height they ask for, rather than squeezing its fields into the height it had.
    if (event->type() == QEvent::LayoutRequest && isViewLoaded() && watched == view() && !m_fitScheduled) {
        m_fitScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_fitScheduled = false;
            fitSheetToRows();
        });
    }
    return VLDialogueViewController::eventFilter(watched, event);
}

void VLServicesAccountDialogueViewController::authenticationMethodSelectionDidChange()
{
    auto& controller = accountController();
    if (m_methodPopUp && m_methodPopUp->currentIndex() >= 0)
        controller.authenticationMethodValue = m_methodPopUp->currentData().toLongLong();
    if (m_form && m_shownMethod != controller.authenticationMethod()) {
        m_shownMethod = controller.authenticationMethod();
        for (QLineEdit* field : std::as_const(m_oauthClientFields))
            if (field)
                m_form->setLeadingRowShown(field, controller.signsInWithBrowser());
        updateInputFields(*m_form);
        fitSheetToRows();
    }
    updateSubmitButton();
}

void VLServicesAccountDialogueViewController::fitSheetToRows()
{
    QWidget* sheet = isViewLoaded() ? view()->window() : nullptr;
    if (!sheet || sheet == view() || !sheet->isVisible() || !sheet->layout())
        return;
    // Rows shown or hidden just now: each layout from the form up reads its children again.
    for (QWidget* widget = m_form; widget; widget = widget == sheet ? nullptr : widget->parentWidget())
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
    const int height =
        sheet->hasHeightForWidth() ? sheet->heightForWidth(sheet->width()) : sheet->sizeHint().height();
    sheet->resize(sheet->width(), std::max(height, sheet->minimumHeight()));
}

void VLServicesAccountDialogueViewController::updateSubmitButton()
{
    ErrorPtr error;
    if (m_validating) {
        m_submitEnabled = false;
        setErrorMessage(QString());
    } else if (QString hint; !accountController().isAuthenticationMethodAvailable(
                   accountController().authenticationMethod(), &hint)) {
        // The browser sign-in waits for the OAuth application's rows.
        m_submitEnabled = false;
        setErrorMessage(hint);
    } else if (accountController().validate(&error)) {
        m_submitEnabled = true;
        setErrorMessage(QString());
    } else {
        m_submitEnabled = false;
        setErrorMessage(error ? error->localizedFailureReason() : QString());
    }
    validatesSubmitButtonDidChange();
}

void VLServicesAccountDialogueViewController::setValidating(bool validating, const QString& progress)
{
    m_validating = validating;
    setProgressMessage(progress);
    // The credentials are taken from the form once the check has passed.
    setContentViewEnabled(!validating);
    updateSubmitButton();
}

bool VLServicesAccountDialogueViewController::submitDialogue(ErrorPtr*)
{
    if (!needsValidation())
        return true;
    auto& controller = accountController();
    if (controller.needsAuthorization()) {
        setValidating(true, tr("Authorizing…"));
        controller.authorize();
    } else {
        setValidating(true, tr("Validating…"));
        controller.validateCredentials();
    }
    return false;
}

bool VLServicesAccountDialogueViewController::cancelDialogue(ErrorPtr*)
{
    if (!m_validating)
        return true;
    accountController().cancel();
    setValidating(false);
    return false;
}

void VLServicesAccountDialogueViewController::accountControllerDidValidateCredentials(
    VLServicesAccountFormController& controller)
{
    setValidating(false);
    m_serviceAccountCredentials = controller.serviceAccountCredentials();
    submit();
}

void VLServicesAccountDialogueViewController::accountControllerDidAuthorize(
    VLServicesAccountFormController& controller)
{
    setValidating(false);
    if (authorizationValidatesCredentials())
        m_serviceAccountCredentials = controller.serviceAccountCredentials();
    // With tokens in the controller, submitting again checks them with the service.
    submit();
}

void VLServicesAccountDialogueViewController::accountControllerDidFailWithError(
    VLServicesAccountFormController&, const ErrorPtr& error)
{
    setValidating(false);
    if (asksToTrustServer() &&
        VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceServerTrustError)) {
        askToTrustServer(error);
        return;
    }
    if (QWidget* window = view()->window())
        m_errorController.presentError(error, window);
}

void VLServicesAccountDialogueViewController::accountControllerNeedsAuthenticationCode(
    VLServicesAccountFormController& controller)
{
    setValidating(false);
    auto code = std::make_unique<VLServicesGitHubAuthenticationCodeViewController>();
    // Asked again after a code went with the requests: the service refused that code.
    if (!controller.authenticationCode.isEmpty())
        code->setErrorMessage(tr("The service refused the code: it may be mistyped or no longer valid. "
                                 "Enter a new code."));
    auto* codeDialogue = code.get();
    m_authenticationCodeSheet = VLDialogueWindowController::dialogueWithViewController(std::move(code));
    const std::weak_ptr<VLDialogueWindowController> shown = m_authenticationCodeSheet;
    m_authenticationCodeSheet->beginSheetModalForWindow(
        view()->window(),
        [this, shown, codeDialogue, &controller, alive = QPointer<QObject>(this)](int response) {
            if (!alive || m_authenticationCodeSheet != shown.lock())
                return;
            const QString typed = codeDialogue->authenticationCode();
            // The sheet goes once its own completion has returned.
            MainQueue::async([ended = std::move(m_authenticationCodeSheet)] {});
            if (response != VLDialogueWindowController::Submitted || typed.isEmpty())
                return;
            // The code goes with every request of this sign-in from now on.
            controller.authenticationCode = typed;
            if (controller.needsReauthorization()) {
                setValidating(true, tr("Resetting Authorization…"));
                controller.reauthorize();
            } else {
                setValidating(true, tr("Authorizing…"));
                controller.authorize();
            }
        });
}

void VLServicesAccountDialogueViewController::askToTrustServer(const ErrorPtr& error)
{
    // The key is read before the question, so that "Trust Server" pins the key the user was shown.
    const QUrl serverURL = accountController().normalizedAPIURL();
    setValidating(true, tr("Validating…"));
    VLServiceServerTrustEvaluator::fetchServerPublicKey(
        serverURL,
        [this, error, serverURL, alive = QPointer<QObject>(this)](const QByteArray& key, const ErrorPtr&) {
            if (!alive || !m_validating)
                return;
            setValidating(false);
            if (key.isEmpty()) {
                m_errorController.presentError(error, view()->window());
                return;
            }
            showServerTrustAlert(
                error, VLServiceServerTrustEvaluator::serverTrustExceptionCookie(serverURL, key), key);
        });
}

void VLServicesAccountDialogueViewController::showServerTrustAlert(const ErrorPtr& error,
                                                                   const QByteArray& cookie,
                                                                   const QByteArray& publicKeySHA256)
{
    m_alert = VLBeginServerTrustAlert(view()->window(), *error, publicKeySHA256, [this, cookie] {
        accountController().trustsServer = true;
        accountController().serverTrustExceptionCookie = cookie;
        submit();
    });
}
