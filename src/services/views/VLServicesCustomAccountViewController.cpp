/*
 * Runs the custom server form as a loop around submitDialogue: each pass starts the next piece of
 * asynchronous work still needed (loading the key, then testing the credentials) and keeps the
 * sheet open, and the completion calls submit() again until nothing is left to do. The account
 * controller holds the values being edited, and the widgets are refreshed from it by
 * updateDialogue. An edit by the user drops credentials tested earlier, so they have to be tested
 * again. m_validating and m_loadingKey mark work in progress and block another submit, while
 * m_lifetime tells late completions that the view controller has gone.
 */
#include "VLServicesCustomAccountViewController.h"

#include "KDFileDialog.h"
#include "MainQueue.h"
#include "VLDialogueWindowController.h"
#include "VLInsecureHostWarningLabel.h"
#include "VLPrivateSSHKeyManager.h"
#include "VLServerTrustAlert.h"
#include "VLServiceErrors.h"
#include "VLServicePrivateSSHKeyController.h"
#include "VLServiceServerTrustEvaluator.h"
#include "VLServicesCustomAccountController.h"
#include "VLServicesCustomAccountSSHCredentialsView.h"
#include "VLServicesPrivateSSHKeyPasswordViewController.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// The pop-up item that opens the file panel.
const QString ChooseKeyItem = QStringLiteral("choose:");

// Shortens a path for display in the key pop-up. The slash is part of the comparison, so with the
// home directory /home/ann, /home/ann/.ssh/key becomes ~/.ssh/key while /home/anna/key is left
// whole.
QString pathWithTilde(const QString& path)
{
    const QString home = QDir::homePath();
    return path.startsWith(home + QLatin1Char('/')) ? QLatin1Char('~') + path.mid(home.size()) : path;
}

} // namespace

VLServicesCustomAccountViewController::VLServicesCustomAccountViewController(
    std::shared_ptr<VLServiceAccount> serviceAccount)
    : m_serviceAccount(std::move(serviceAccount))
{
    setShowsContentView(true);
    setHelpPath(QStringLiteral("manage-hosting-services/connect-accounts/mac"));
    if (m_serviceAccount) {
        setMessageTitle(tr("Update Custom Account"));
        setSubmitButtonTitle(tr("Update Account"));
    } else {
        setMessageTitle(tr("Add Custom Server Account"));
        setSubmitButtonTitle(tr("Add Account"));
    }
    setMessageText(tr("Enter your Custom Server account's credentials."));
}

VLServicesCustomAccountViewController::~VLServicesCustomAccountViewController()
{
    // The delegate is cleared before cancelling, so that nothing cancel() may report reaches an
    // object being destroyed.
    if (m_accountController) {
        m_accountController->setDelegate(nullptr);
        m_accountController->cancel();
    }
}

// Made on first use, because setRemoteURLString() may need it before the view is loaded. The
// delegate is set at once, so no caller can get a controller that reports to nobody.
VLServicesCustomAccountController& VLServicesCustomAccountViewController::accountController()
{
    if (!m_accountController) {
        m_accountController = std::make_unique<VLServicesCustomAccountController>(m_serviceAccount);
        m_accountController->setDelegate(this);
    }
    return *m_accountController;
}

VLServicePrivateSSHKeyController& VLServicesCustomAccountViewController::privateSSHKeyController()
{
    if (!m_privateSSHKeyController)
        m_privateSSHKeyController = std::make_unique<VLServicePrivateSSHKeyController>();
    return *m_privateSSHKeyController;
}

void VLServicesCustomAccountViewController::setRemoteURLString(const QString& string)
{
    // The controller keeps the address, so a call before the view loads is not lost:
    // loadContentView fills the field from it. With the view loaded, setText() does not emit
    // textEdited, which is why the controller is told directly here.
    accountController().setRemoteURLString(string);
    if (m_remoteURLField)
        m_remoteURLField->setText(string);
}

QWidget* VLServicesCustomAccountViewController::loadContentView()
{
    auto& controller = accountController();
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QFormLayout;
    m_remoteURLField = new QLineEdit(controller.remoteURLString());
    m_remoteURLField->setObjectName(QStringLiteral("remoteURLField"));
    m_remoteURLField->setPlaceholderText(QStringLiteral("https:// or ssh://"));
    top->addRow(tr("URL:"), m_remoteURLField);
    layout->addLayout(top);

    // Both credentials panes are built up front inside one container. updateCredentialsView later
    // picks the pane, or hides the container when the address calls for neither.
    m_credentialsView = new QWidget(view);
    auto* panes = new QVBoxLayout(m_credentialsView);
    panes->setContentsMargins(0, 0, 0, 0);
    m_HTTPCredentialsView = new QWidget(m_credentialsView);
    auto* http = new QFormLayout(m_HTTPCredentialsView);
    http->setContentsMargins(0, 0, 0, 0);
    m_HTTPUsernameField = new QLineEdit(controller.username);
    m_HTTPUsernameField->setObjectName(QStringLiteral("httpUsernameField"));
    m_HTTPUsernameField->setPlaceholderText(tr("Username"));
    m_HTTPPasswordField = new QLineEdit(controller.password);
    m_HTTPPasswordField->setObjectName(QStringLiteral("httpPasswordField"));
    m_HTTPPasswordField->setEchoMode(QLineEdit::Password);
    m_HTTPPasswordField->setPlaceholderText(tr("Password"));
    http->addRow(tr("Username:"), m_HTTPUsernameField);
    http->addRow(tr("Password:"), m_HTTPPasswordField);
    m_SSHCredentialsView = new VLServicesCustomAccountSSHCredentialsView(m_credentialsView);
    // Each item carries its method's number as data: the activated handler below reads it back
    // into the controller, and updateInputFields finds the item by it. The order of the items
    // therefore does not matter.
    m_SSHCredentialsView->authenticationMethodPopUp()->addItem(tr("Password"), qint64(Method::SSHPassword));
    m_SSHCredentialsView->authenticationMethodPopUp()->addItem(tr("Private Key"),
                                                               qint64(Method::SSHPrivateKey));
    m_SSHCredentialsView->usernameField()->setText(controller.username);
    m_SSHCredentialsView->passwordField()->setText(controller.password);
    panes->addWidget(m_HTTPCredentialsView);
    panes->addWidget(m_SSHCredentialsView);
    layout->addWidget(m_credentialsView);
    // Under the credentials, as on the other account forms: the room it keeps while hidden would
    // otherwise part the URL from the fields that go with it.
    auto* insecureHostWarning = new VLInsecureHostWarningLabel(view);
    insecureHostWarning->updateWithURLString(m_remoteURLField->text());
    layout->addWidget(insecureHostWarning);
    // A sheet taller than the credentials shown keeps the room left below the fields, not between them.
    layout->addStretch(1);
    connect(m_remoteURLField, &QLineEdit::textChanged, insecureHostWarning,
            &VLInsecureHostWarningLabel::updateWithURLString);

    // textEdited reports typing but not setText(), so filling the field from code does not count
    // as an edit.
    connect(m_remoteURLField, &QLineEdit::textEdited, this, [this](const QString& typed) {
        accountController().setRemoteURLString(typed);
        credentialsDidChange();
    });
    // Both panes' user name and password fields edit the same values.
    const auto bind = [this](QLineEdit* field, QLineEdit* twin,
                             QString VLServicesCustomAccountController::*value) {
        connect(field, &QLineEdit::textEdited, this, [this, twin, value](const QString& typed) {
            accountController().*value = typed;
            twin->setText(typed);
            credentialsDidChange();
        });
    };
    bind(m_HTTPUsernameField, m_SSHCredentialsView->usernameField(),
         &VLServicesCustomAccountController::username);
    bind(m_SSHCredentialsView->usernameField(), m_HTTPUsernameField,
         &VLServicesCustomAccountController::username);
    bind(m_HTTPPasswordField, m_SSHCredentialsView->passwordField(),
         &VLServicesCustomAccountController::password);
    bind(m_SSHCredentialsView->passwordField(), m_HTTPPasswordField,
         &VLServicesCustomAccountController::password);
    // activated comes from the user's choice and not from setCurrentIndex(), so updateInputFields
    // can select an item without setting off this handler again.
    connect(m_SSHCredentialsView->authenticationMethodPopUp(), &QComboBox::activated, this,
            [this](int index) {
                accountController().authenticationMethodValue =
                    m_SSHCredentialsView->authenticationMethodPopUp()->itemData(index).toLongLong();
                credentialsDidChange();
            });
    connect(m_SSHCredentialsView->privateKeyField(), &QComboBox::activated, this,
            &VLServicesCustomAccountViewController::privateKeySelectionDidChange);
    // Has to come after m_SSHCredentialsView is set, as reloadPrivateKeys returns at once without
    // it.
    reloadPrivateKeys();
    // The URL and each credentials pane are forms of their own: one label width lines their fields
    // up, and each label stands against its field, as on the other account sheets.
    const QList<QFormLayout*> forms = view->findChildren<QFormLayout*>();
    // The first pass finds the widest label, the second gives that width to all. With labels 40,
    // 70 and 95 wide, each gets at least 95. Rows and panes hidden at the moment are measured too,
    // so the fields do not shift when the protocol or the method changes.
    int labelWidth = 0;
    for (QFormLayout* form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole); label && label->widget())
                labelWidth = std::max(labelWidth, label->widget()->sizeHint().width());
    for (QFormLayout* form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                item->widget()->setMinimumWidth(labelWidth);
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
    return view;
}

void VLServicesCustomAccountViewController::viewDidLoad()
{
    VLDialogueViewController::viewDidLoad();
    // Left until the view is loaded, since updateCredentialsView asks for view(), which
    // loadContentView is still building.
    updateDialogue();
}

void VLServicesCustomAccountViewController::credentialsDidChange()
{
    // Credentials tested before no longer stand for what the form now holds.
    m_serviceAccountCredentials.reset();
    updateDialogue();
}

void VLServicesCustomAccountViewController::updateDialogue()
{
    updateCredentialsView();
    updateInputFields();
    updateSubmitButton();
}

void VLServicesCustomAccountViewController::updateCredentialsView()
{
    if (!m_credentialsView)
        return;
    const auto& controller = accountController();
    m_SSHCredentialsView->setVisible(controller.isSSHProtocol());
    m_HTTPCredentialsView->setVisible(!controller.isSSHProtocol());
    // An address that is neither SSH nor HTTP hides the container, and with it the HTTP pane that
    // the line above has just marked visible.
    m_credentialsView->setVisible(controller.isSSHProtocol() || controller.isHTTPProtocol());
    // The sheet opened at the size of the URL alone: it takes the height of the rows it now shows,
    // which would otherwise be squeezed into that room, or leave a blank band once fewer show (an
    // ssh:// address's credentials, or "http:/" read as a host and a path, before an https:// one).
    if (QWidget* sheet = view()->window(); sheet != view() && sheet->layout()) {
        // Brings the layout up to date with the rows just shown or hidden, so that the size hints
        // read below are current.
        sheet->layout()->activate();
        // The width can grow but does not shrink, while the height follows the content both ways.
        // A sheet 500 wide and 300 high whose hint is 420 by 240 becomes 500 by 240, unless its
        // minimum height is greater.
        const int width = std::max(sheet->width(), sheet->sizeHint().width());
        const int height =
            sheet->hasHeightForWidth() ? sheet->heightForWidth(width) : sheet->sizeHint().height();
        sheet->resize(width, std::max(height, sheet->minimumHeight()));
    }
}

void VLServicesCustomAccountViewController::updateInputFields()
{
    if (!m_SSHCredentialsView)
        return;
    const auto& controller = accountController();
    QComboBox* methods = m_SSHCredentialsView->authenticationMethodPopUp();
    // findData() gives -1 for a method that has no item here, and the selection then stays as it
    // was. The same holds for the rows below: a method that is neither of the two SSH ones changes
    // nothing.
    const int index = methods->findData(controller.authenticationMethodValue);
    if (index >= 0)
        methods->setCurrentIndex(index);
    if (controller.authenticationMethod() == Method::SSHPassword)
        m_SSHCredentialsView->showPasswordField();
    else if (controller.authenticationMethod() == Method::SSHPrivateKey)
        m_SSHCredentialsView->showPrivateKeyField();
}

// Work in progress comes first: the button is off and the error area empty, whatever the fields
// hold. Otherwise the controller's check decides, and its failure reason is shown as the user
// types.
void VLServicesCustomAccountViewController::updateSubmitButton()
{
    ErrorPtr error;
    if (m_validating || m_loadingKey) {
        m_submitEnabled = false;
        setErrorMessage(QString());
    } else if (accountController().validate(&error)) {
        m_submitEnabled = true;
        setErrorMessage(QString());
    } else {
        m_submitEnabled = false;
        setErrorMessage(error ? error->localizedFailureReason() : QString());
    }
    // Comes after m_submitEnabled is set, since validatesSubmitButton() answers with that field.
    validatesSubmitButtonDidChange();
}

// Rebuilds the pop-up from the keys found now and selects the controller's key. Before the view is
// loaded there is no pop-up and nothing happens.
void VLServicesCustomAccountViewController::reloadPrivateKeys()
{
    if (!m_SSHCredentialsView)
        return;
    QComboBox* keys = m_SSHCredentialsView->privateKeyField();
    const QString current = accountController().privateSSHKeyFileURL.toLocalFile();
    QStringList paths = VLPrivateSSHKeyManager::privateKeyPaths();
    // A key chosen from elsewhere is not among the paths found, so it is put first; without that
    // it could not be shown as selected.
    if (!current.isEmpty() && !paths.contains(current))
        paths.prepend(current);
    keys->clear();
    keys->addItem(tr("None"), QString());
    for (const QString& path : paths)
        keys->addItem(pathWithTilde(path), path);
    keys->insertSeparator(keys->count());
    keys->addItem(tr("Choose…"), ChooseKeyItem);
    // With two keys found, None is 0, the keys are 1 and 2, the separator is 3 and "Choose…" is 4.
    // If the second key is current, 2 is selected; with no match, -1 is raised to 0, which is
    // None.
    keys->setCurrentIndex(std::max(0, keys->findData(current)));
}

void VLServicesCustomAccountViewController::setPrivateSSHKeyFileURL(const QUrl& url)
{
    // The URL is stored first, because reloadPrivateKeys reads it back to list and select the key.
    accountController().privateSSHKeyFileURL = url;
    reloadPrivateKeys();
    credentialsDidChange();
}

void VLServicesCustomAccountViewController::privateKeySelectionDidChange(int index)
{
    QComboBox* keys = m_SSHCredentialsView->privateKeyField();
    const QString chosen = keys->itemData(index).toString();
    // The data of an ordinary item is the key's full path, not the shortened text shown, and that
    // of None is empty, which clears the URL.
    if (chosen != ChooseKeyItem) {
        setPrivateSSHKeyFileURL(chosen.isEmpty() ? QUrl() : QUrl::fromLocalFile(chosen));
        return;
    }
    const QString path = KDFileDialog::chooseFile(view()->window(), tr("Choose Private SSH Key"),
                                                  QDir::home().filePath(QStringLiteral(".ssh")));
    // After a cancelled panel the pop-up still stands on "Choose…". Reloading puts it back on the
    // controller's key, and as nothing was changed, credentials already tested are kept.
    if (path.isEmpty())
        reloadPrivateKeys();
    else
        setPrivateSSHKeyFileURL(QUrl::fromLocalFile(path));
}

// True when the form signs in with a key file that has not been loaded yet. No key controller
// means no key was loaded. It reads m_accountController directly, so that must exist before the
// call.
bool VLServicesCustomAccountViewController::needsLoadingPrivateKeyFile() const
{
    const auto& controller = *m_accountController;
    return controller.isSSHProtocol() && controller.authenticationMethod() == Method::SSHPrivateKey &&
           !controller.privateSSHKeyFileURL.isEmpty() &&
           !(m_privateSSHKeyController &&
             m_privateSSHKeyController->isLoadedPrivateKey(controller.privateSSHKeyFileURL.toLocalFile()));
}

void VLServicesCustomAccountViewController::setValidating(bool validating)
{
    // Set before updateSubmitButton, which reads it to switch the button off or back on.
    m_validating = validating;
    setProgressMessage(validating ? tr("Validating…") : QString());
    updateSubmitButton();
}

// Returns true once tested credentials are held, which lets the sheet end; false keeps it open
// while work runs. For an SSH account with an unloaded key, the first pass loads the key, the
// second tests the credentials and the third returns true.
bool VLServicesCustomAccountViewController::submitDialogue(ErrorPtr*)
{
    // Makes sure the controller exists, because needsLoadingPrivateKeyFile is const and cannot
    // create it.
    accountController();
    if (m_loadingKey || m_validating)
        return false;
    if (needsLoadingPrivateKeyFile()) {
        loadPrivateKey();
        return false;
    }
    if (!needsValidation())
        return true;
    // Set before the test starts: if the answer came during the call, setting it afterwards would
    // leave the form validating with nothing running.
    setValidating(true);
    accountController().validateCredentials();
    return false;
}

// While a test runs, Cancel stops the test and the sheet stays open with its fields. A second
// Cancel, with no test running, closes it. Fetching the server's key in askToTrustServer counts as
// validating too, so it is stopped the same way.
bool VLServicesCustomAccountViewController::cancelDialogue(ErrorPtr*)
{
    if (!m_validating)
        return true;
    accountController().cancel();
    setValidating(false);
    return false;
}

void VLServicesCustomAccountViewController::loadPrivateKey()
{
    const QString keyPath = accountController().privateSSHKeyFileURL.toLocalFile();
    m_loadingKey = true;
    updateSubmitButton();
    privateSSHKeyController().loadPrivateKey(
        keyPath, [this, keyPath, lifetime = std::weak_ptr<int>(m_lifetime)](
                     const VLServicePrivateSSHKeyController::LoadResult& result) {
            // The view controller may be gone by the time the load ends. The token is checked
            // before any member is touched.
            if (lifetime.expired())
                return;
            // Has to be cleared before submit() below, since submitDialogue does nothing while a
            // key is loading.
            m_loadingKey = false;
            updateSubmitButton();
            // Checked before the error, so a result that carries both leads to the question and
            // not to an error message.
            if (result.needsPassphrase)
                askForPassphrase(keyPath, QString());
            else if (result.error)
                m_errorController.presentError(result.error, view()->window());
            else
                submit();
        });
}

// Asks for the key's passphrase and tries the load with it. A passphrase that fails leads back
// here with the refusal as the error text, so the user can try until the key loads or the sheet is
// cancelled.
void VLServicesCustomAccountViewController::askForPassphrase(const QString& keyPath, const QString& refusal)
{
    auto passphrase = std::make_unique<VLServicesPrivateSSHKeyPasswordViewController>();
    passphrase->setPrivateKeyPath(keyPath);
    passphrase->setErrorMessage(refusal);
    auto* dialogue = passphrase.get();
    m_passphraseSheet = VLDialogueWindowController::dialogueWithViewController(std::move(passphrase));
    // Held weakly, because the sheet holds the completion: a strong reference there would keep the
    // sheet alive through itself.
    const std::weak_ptr<VLDialogueWindowController> shown = m_passphraseSheet;
    m_passphraseSheet->beginSheetModalForWindow(
        view()->window(),
        [this, shown, dialogue, keyPath, lifetime = std::weak_ptr<int>(m_lifetime)](int response) {
            // An answer from a sheet that is no longer the current one is ignored.
            if (lifetime.expired() || m_passphraseSheet != shown.lock())
                return;
            // Copied while the sheet still owns the view controller that dialogue points to.
            const QString typed = dialogue->password();
            // The sheet goes once its own completion has returned.
            MainQueue::async([ended = std::move(m_passphraseSheet)] {});
            // The key stays unloaded after a cancel, so the next submit asks for the passphrase
            // again.
            if (response != VLDialogueWindowController::Submitted)
                return;
            m_loadingKey = true;
            updateSubmitButton();
            // Only a passphrase that loaded the key is kept in the keychain.
            privateSSHKeyController().loadPrivateKeyWithPassphrase(
                keyPath, typed,
                [this, keyPath, lifetime](const VLServicePrivateSSHKeyController::LoadResult& result) {
                    if (lifetime.expired())
                        return;
                    m_loadingKey = false;
                    updateSubmitButton();
                    if (result.needsPassphrase)
                        askForPassphrase(keyPath, tr("The passphrase was not accepted."));
                    else if (result.error)
                        m_errorController.presentError(result.error, view()->window());
                    else
                        submit();
                });
        });
}

void VLServicesCustomAccountViewController::customAccountControllerDidChangeCredentialsType(
    VLServicesCustomAccountController&)
{
    updateDialogue();
}

void VLServicesCustomAccountViewController::customAccountControllerDidValidateCredentials(
    VLServicesCustomAccountController& controller)
{
    // Both steps must come before submit(): while m_validating is set submitDialogue refuses to go
    // on, and without the stored credentials it would start another test.
    setValidating(false);
    m_serviceAccountCredentials = controller.serviceAccountCredentials();
    submit();
}

void VLServicesCustomAccountViewController::customAccountControllerDidFailWithError(
    VLServicesCustomAccountController& controller, const ErrorPtr& error)
{
    setValidating(false);
    // A trust failure on an HTTP(S) address can be settled by the user, so it becomes a question.
    // Other errors are simply shown.
    if (controller.isHTTPProtocol() &&
        VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceServerTrustError)) {
        askToTrustServer(error);
        return;
    }
    if (QWidget* window = view()->window())
        m_errorController.presentError(error, window);
}

void VLServicesCustomAccountViewController::askToTrustServer(const ErrorPtr& error)
{
    // The key is read before the question, so that "Trust Server" pins the key the user was shown.
    const QUrl serverURL = accountController().customServiceAPICredentials().serverURL;
    // The state is used again for the fetch, so Submit is blocked and Cancel works while the key
    // is on its way.
    setValidating(true);
    VLServiceServerTrustEvaluator::fetchServerPublicKey(
        serverURL, [this, error, serverURL, lifetime = std::weak_ptr<int>(m_lifetime)](const QByteArray& key,
                                                                                       const ErrorPtr&) {
            // Cancel clears m_validating, so a key arriving afterwards raises no question.
            if (lifetime.expired() || !m_validating)
                return;
            setValidating(false);
            // Without a key there is nothing to show or pin, so the error that led here is
            // presented and the fetch's own is dropped.
            if (key.isEmpty()) {
                m_errorController.presentError(error, view()->window());
                return;
            }
            const QByteArray cookie =
                VLServiceServerTrustEvaluator::serverTrustExceptionCookie(serverURL, key);
            m_alert = VLBeginServerTrustAlert(view()->window(), *error, key, [this, cookie] {
                // Trust is recorded on the controller before submitting. No tested credentials are
                // held at this point, so submit() runs the test again, this time with the
                // exception in place.
                accountController().trustsServer = true;
                accountController().serverTrustExceptionCookie = cookie;
                submit();
            });
        });
}
