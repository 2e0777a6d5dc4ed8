/*
 * Shows one service account as a table of settings rows and carries out the edits made there.
 * reloadRows builds the whole list anew from the account, whether the account was set, the page
 * appeared or the observer reported an update. The rows carry only action names; registerCommands,
 * run once by the constructor, binds those names to lambdas that hand the change to the account
 * controller. The observer is started when the page appears and stopped when it goes or is
 * destroyed.
 */
#include "VLServicesAccountViewController.h"

#include "KDFileDialog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesObserver.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsMultiValueItem.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsWarningItem.h"

#include <QDir>
#include <QVBoxLayout>

VLServicesAccountViewController::VLServicesAccountViewController(QObject* parent)
    : VLViewController(parent)
    , m_serviceAccountController(std::make_unique<VLServiceAccountController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
    registerCommands();
}

VLServicesAccountViewController::~VLServicesAccountViewController()
{
    // The observer was given a pointer to this object, so it is stopped before the members go,
    // even if the page never got a viewWillDisappear.
    m_servicesObserver->stopObserving();
}

QWidget* VLServicesAccountViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesAccountView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The table belongs to the view through Qt's parent chain. The plain pointer kept here also
    // tells reloadRows whether the view has been loaded.
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("servicesAccountTableView"));
    layout->addWidget(m_tableView);
    return view;
}

void VLServicesAccountViewController::setServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    // This may come before the view is loaded: reloadRows then does nothing, and viewDidAppear
    // fills the table later.
    m_serviceAccount = std::move(account);
    reloadRows();
}

void VLServicesAccountViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // The view has its final window only once it is on screen, so the controller gets it here and
    // not in the constructor.
    m_serviceAccountController->setWindow(view()->window());
    m_servicesObserver->startObserving();
    // Catches up on changes made while the observer was stopped.
    reloadRows();
}

void VLServicesAccountViewController::viewWillDisappear()
{
    m_servicesObserver->stopObserving();
    VLViewController::viewWillDisappear();
}

void VLServicesAccountViewController::serviceAccountsDidUpdate(const Notification&)
{
    reloadRows();
}

void VLServicesAccountViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    reloadRows();
}

void VLServicesAccountViewController::registerCommands()
{
    registerAction(QStringLiteral("defaultCloneProtocolSelectionDidChange:"), [this](QObject* sender) {
        const auto* cell = qobject_cast<VLSettingsMultiValueCellView*>(sender);
        // The selected object is the protocol's number, stored by reloadRows as a quint64, so it
        // is read back as one and cast to the enum. A sender of another type gives a null cell and
        // is ignored.
        if (cell && m_serviceAccount)
            m_serviceAccountController->setDefaultCloneProtocol(
                VLServiceCloneProtocol(cell->selectedObject().toULongLong()), m_serviceAccount);
    });
    // Serves both Set and Edit. They differ only in where the chooser starts: at the present key
    // file, or in the .ssh folder of the home directory when there is no key.
    const auto choosePrivateSSHKey = [this](QObject*) {
        if (!m_serviceAccount)
            return;
        const QString current = m_serviceAccount->privateSSHKeyFileURL().toLocalFile();
        const QString path = KDFileDialog::chooseFile(
            view()->window(), tr("Choose Private SSH Key"),
            current.isEmpty() ? QDir::home().filePath(QStringLiteral(".ssh")) : current);
        // An empty path means that no file was chosen. Passing it on would be the same call that
        // unsetPrivateSSHKey: makes, so the present key is left alone.
        if (!path.isEmpty())
            m_serviceAccountController->setPrivateSSHKey(m_serviceAccount, path);
    };
    registerAction(QStringLiteral("setPrivateSSHKey:"), choosePrivateSSHKey);
    registerAction(QStringLiteral("editPrivateSSHKey:"), choosePrivateSSHKey);
    registerAction(QStringLiteral("unsetPrivateSSHKey:"), [this](QObject*) {
        m_serviceAccountController->setPrivateSSHKey(m_serviceAccount, QString());
    });
    registerAction(QStringLiteral("editServiceAccount:"),
                   [this](QObject*) { m_serviceAccountController->editServiceAccount(m_serviceAccount); });
}

namespace {

QString pathWithTildeInHome(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    // The added slash keeps a sibling folder from matching: with the home /home/me,
    // /home/me/.ssh/key becomes ~/.ssh/key, while /home/me2/key stays whole.
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace

void VLServicesAccountViewController::reloadRows()
{
    if (!m_tableView)
        return;
    QList<std::shared_ptr<VLSettingsItem>> items;
    const auto& account = m_serviceAccount;
    const auto service = account ? account->service() : nullptr;
    // With no account, one marked for deletion or one without a service, the table is emptied, so
    // that rows of an earlier state do not linger.
    if (!account || account->isMarkedForDeletion() || !service) {
        m_tableView->reloadWithItems(items);
        return;
    }
    const bool isUser = account->isUserAccountType();
    const bool isCustom = service->type() == VLServiceType::Custom;
    // Decides both Edit actions below, the one on the warning and the one on the settings group;
    // an account that is not of the user type gets neither.
    const bool canEdit = isUser && m_serviceAccountController->canEditServiceAccount(account);
    // At most one warning is shown, and failed validity comes before being offline: an account
    // that is both gets the authentication text only.
    if (isUser && !account->isValid()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(
            VLServicesLabelViewHelper::authenticationErrorText(*account));
        warning->setAutomaticallyHidesActions(false);
        if (canEdit)
            warning->addActionWithTitle(tr("Edit Account Credentials"),
                                        QStringLiteral("editServiceAccount:"));
        items.append(warning);
    } else if (isUser && account->isOffline()) {
        items.append(std::make_shared<VLSettingsWarningItem>(tr("This account is offline.")));
    }
    auto settings = std::make_shared<VLSettingsGroupItem>(tr("Account Settings"));
    if (canEdit) {
        settings->setAutomaticallyHidesActions(false);
        settings->addActionWithTitle(tr("Edit"), QStringLiteral("editServiceAccount:"));
    }
    items.append(settings);
    // Appends the row at once, so the order of the calls is the order on the page. The item is
    // returned for callers that add to it, as the SSH key row does.
    const auto text = [&items](const QString& title, const QString& value) {
        auto item = std::make_shared<VLSettingsTextValueItem>(title);
        item->setStringValue(value);
        items.append(item);
        return item;
    };
    auto serviceItem = std::make_shared<VLSettingsURLItem>(tr("Service"));
    // The name the sidebar and the window title give the service, not the stored one ("GitLab (…)" for a
    // GitLab CE/EE server, "Private (…)" for a custom one, the whole API URL): the Host row gives that.
    serviceItem->setDisplayName(VLServicesLabelViewHelper::fullDisplayNameForService(*service));
    // An account without a web address of its own links to the service's address.
    serviceItem->setUrl(account->webURL().isEmpty() ? QUrl(service->webURLString()) : account->webURL());
    items.append(serviceItem);
    if (isUser)
        text(tr("Authentication"),
             VLServicesLabelViewHelper::displayNameForAuthenticationMethod(account->authenticationMethod()));
    if (VLService::isPrivateServiceType(service->type()))
        text(tr("Host"), service->apiURL().toString());
    if (!account->accountName().isEmpty())
        text(tr("Account"), account->accountName());
    text(tr("Username"), account->username());
    // A custom service gets neither this group nor the Git connection group below; its page ends
    // with the user name.
    if (!isCustom) {
        items.append(std::make_shared<VLSettingsGroupItem>(tr("Account Info")));
        text(tr("Full Name"), account->fullName());
        text(tr("Email Address"), account->email());
    }
    if (isUser && !isCustom) {
        items.append(std::make_shared<VLSettingsGroupItem>(tr("Git Connection Settings")));
        auto protocol = std::make_shared<VLSettingsMultiValueItem>(tr("Default Clone Protocol"));
        QVariantList objects;
        QStringList titles;
        // Both lists grow in step, so a title and its object share one position. The object is the
        // enum's number, the same form as the preselected one and the one the selection command
        // reads.
        for (const auto supported : service->supportedCloneProtocols()) {
            objects << quint64(supported);
            titles << VLServicesLabelViewHelper::displayNameForCloneProtocol(supported);
        }
        protocol->setContent(objects, titles);
        protocol->setPreselectedObject(quint64(account->defaultCloneProtocol()));
        protocol->setTarget(this, QStringLiteral("defaultCloneProtocolSelectionDidChange:"));
        items.append(protocol);
        // The need for a token is tested first: without it the row says Account Password whatever
        // the sign-in method. With it, the AccessToken method gives OAuth Access Token and the
        // others give Personal Access Token.
        text(tr("HTTP(S) Authentication"),
             !account->needsAccessTokenForHTTPRemoteURLs() ? tr("Account Password")
             : account->authenticationMethod() == VLServiceAccountAuthenticationMethod::AccessToken
                 ? tr("OAuth Access Token")
                 : tr("Personal Access Token"));
        const QString keyPath = account->privateSSHKeyFileURL().toLocalFile();
        auto key = text(tr("Private SSH Key"), keyPath.isEmpty() ? tr("None") : pathWithTildeInHome(keyPath));
        key->setAutomaticallyHidesActions(false);
        // Without a key the row is disabled and offers Set; with one it offers Edit and Unset.
        // These names must match the ones bound in registerCommands.
        if (keyPath.isEmpty()) {
            key->setEnabled(false);
            key->addActionWithTitle(tr("Set"), QStringLiteral("setPrivateSSHKey:"));
        } else {
            key->addActionWithTitle(tr("Edit"), QStringLiteral("editPrivateSSHKey:"));
            key->addActionWithTitle(tr("Unset"), QStringLiteral("unsetPrivateSSHKey:"));
        }
    }
    m_tableView->reloadWithItems(items);
}
