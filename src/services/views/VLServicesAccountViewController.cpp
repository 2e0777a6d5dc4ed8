#include "VLServicesAccountViewController.h"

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
#include "VLSettingsWarningItem.h"

#include <QDir>
#include <QFileDialog>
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
    m_servicesObserver->stopObserving();
}

QWidget* VLServicesAccountViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesAccountView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new VLSettingsTableView(view);
    m_tableView->setObjectName(QStringLiteral("servicesAccountTableView"));
    layout->addWidget(m_tableView);
    return view;
}

void VLServicesAccountViewController::setServiceAccount(std::shared_ptr<VLServiceAccount> account)
{
    m_serviceAccount = std::move(account);
    reloadRows();
}

void VLServicesAccountViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_serviceAccountController->setWindow(view()->window());
    m_servicesObserver->startObserving();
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
    registerAction(QStringLiteral("setDefaultCloneProtocol:"), [this](QObject* sender) {
        const auto* cell = qobject_cast<VLSettingsMultiValueCellView*>(sender);
        if (cell && m_serviceAccount)
            m_serviceAccountController->setDefaultCloneProtocol(
                VLServiceCloneProtocol(cell->selectedObject().toULongLong()), m_serviceAccount);
    });
    registerAction(QStringLiteral("chooseServiceAccountPrivateSSHKey:"), [this](QObject*) {
        const QString path = QFileDialog::getOpenFileName(view()->window(), tr("Choose Private SSH Key"),
                                                          QDir::home().filePath(QStringLiteral(".ssh")));
        if (!path.isEmpty())
            m_serviceAccountController->setPrivateSSHKey(m_serviceAccount, path);
    });
    registerAction(QStringLiteral("loadServiceAccountPrivateSSHKey:"),
                   [this](QObject*) { m_serviceAccountController->loadPrivateSSHKey(m_serviceAccount); });
    registerAction(QStringLiteral("unsetServiceAccountPrivateSSHKey:"), [this](QObject*) {
        m_serviceAccountController->setPrivateSSHKey(m_serviceAccount, QString());
    });
    registerAction(QStringLiteral("editServiceAccount:"),
                   [this](QObject*) { m_serviceAccountController->editServiceAccount(m_serviceAccount); });
}

void VLServicesAccountViewController::reloadRows()
{
    if (!m_tableView)
        return;
    QList<std::shared_ptr<VLSettingsItem>> items;
    const auto& account = m_serviceAccount;
    if (!account || account->isMarkedForDeletion()) {
        m_tableView->reloadWithItems(items);
        return;
    }
    const auto service = account->service();
    if (!account->isValid()) {
        auto warning = std::make_shared<VLSettingsWarningItem>(tr("An authentication error occurred."));
        warning->setAutomaticallyHidesActions(false);
        if (m_serviceAccountController->canEditServiceAccount(account))
            warning->addActionWithTitle(tr("Edit Account Credentials"),
                                        QStringLiteral("editServiceAccount:"));
        items.append(warning);
    } else if (account->isOffline()) {
        items.append(std::make_shared<VLSettingsWarningItem>(tr("This account is offline.")));
    }
    items.append(std::make_shared<VLSettingsGroupItem>(
        account->isOrganizationAccountType() ? tr("Organization") : tr("Account")));
    const auto text = [&items](const QString& title, const QString& value) {
        if (value.isEmpty())
            return;
        auto item = std::make_shared<VLSettingsTextValueItem>(title);
        item->setStringValue(value);
        items.append(item);
    };
    text(tr("Service"), service ? VLServicesLabelViewHelper::fullDisplayNameForService(*service) : QString());
    text(tr("Username"), account->username());
    text(tr("Name"), account->fullName());
    text(tr("E-mail"), account->email());
    text(tr("Web Page"), account->webURL().toString());
    if (account->isUserAccountType()) {
        text(tr("Authentication"),
             VLServicesLabelViewHelper::displayNameForAuthenticationMethod(account->authenticationMethod()));
        if (service) {
            items.append(std::make_shared<VLSettingsGroupItem>(tr("Cloning")));
            auto protocol = std::make_shared<VLSettingsMultiValueItem>(tr("Clone Protocol"));
            QVariantList objects;
            QStringList titles;
            for (const auto supported : service->supportedCloneProtocols()) {
                objects << quint64(supported);
                titles << VLServicesLabelViewHelper::displayNameForCloneProtocol(supported);
            }
            protocol->setContent(objects, titles);
            protocol->setPreselectedObject(quint64(account->defaultCloneProtocol()));
            protocol->setTarget(this, QStringLiteral("setDefaultCloneProtocol:"));
            items.append(protocol);
            auto key = std::make_shared<VLSettingsTextValueItem>(tr("SSH Key"));
            const QString keyPath = account->privateSSHKeyFileURL().toLocalFile();
            key->setStringValue(keyPath.isEmpty() ? tr("None") : keyPath);
            key->setAutomaticallyHidesActions(false);
            key->addActionWithTitle(tr("Choose…"), QStringLiteral("chooseServiceAccountPrivateSSHKey:"));
            if (!keyPath.isEmpty()) {
                key->addActionWithTitle(tr("Add to SSH Agent"),
                                        QStringLiteral("loadServiceAccountPrivateSSHKey:"));
                key->addActionWithTitle(tr("Remove"), QStringLiteral("unsetServiceAccountPrivateSSHKey:"));
            }
            items.append(key);
        }
    }
    m_tableView->reloadWithItems(items);
}
