#include "VLGitRemoteConnectionViewController.h"

#include "ManagedObjectContext.h"
#include "VLGitRemoteURL.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceHostURLMatcher.h"

#include <QApplication>
#include <QFormLayout>
#include <QStandardItemModel>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitRemoteConnectionViewController", source);
}

enum ItemTag {
    Anonymous = 100,
    NoServiceAccount = 101,
    NoServiceAccountsFound = 102,
    FirstServiceAccount = 1000
};

std::shared_ptr<VLServiceAccount> accountWithUUID(const QString& uuid)
{
    const auto context = ManagedObjectContext::mainContext();
    return context && !uuid.isEmpty() ? VLServiceAccount::fetchServiceAccountWithUUID(uuid, *context, nullptr)
                                      : nullptr;
}

} // namespace

VLGitRemoteConnectionViewController::VLGitRemoteConnectionViewController(
    std::shared_ptr<VLGitRemoteURL> remoteURL, QObject* parent)
    : QObject(parent)
    , m_remoteURL(std::move(remoteURL))
{
}

QWidget* VLGitRemoteConnectionViewController::view()
{
    if (m_popUpButton)
        return m_popUpButton->parentWidget();
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_popUpButton = new QComboBox(view);
    m_popUpButton->setObjectName(QStringLiteral("serviceAccountsPopUpButton"));
    layout->addRow(text("Connection:"), m_popUpButton);
    update();
    return view;
}

void VLGitRemoteConnectionViewController::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_popUpButton)
        m_popUpButton->setEnabled(enabled);
}

void VLGitRemoteConnectionViewController::update()
{
    if (!m_popUpButton)
        return;
    m_popUpButton->clear();
    m_accountIdentifiers.clear();
    auto* model = qobject_cast<QStandardItemModel*>(m_popUpButton->model());
    const auto addItem = [&](const QString& title, int tag, bool enabled) {
        m_popUpButton->addItem(title, tag);
        model->item(m_popUpButton->count() - 1)->setEnabled(enabled);
    };
    const VLGitRemoteURL& url = *m_remoteURL;
    if (!url.isValid()) {
        addItem(text("No Service Accounts Found"), NoServiceAccountsFound, false);
    } else {
        if (url.isHTTPProtocol() || (url.isSSHProtocol() && url.isAnonymous()))
            addItem(text("Anonymous"), Anonymous, !url.isSSHProtocol());
        if (url.isSSHProtocol())
            addItem(text("No Service Account"), NoServiceAccount, true);
        if (m_popUpButton->count() == 0)
            addItem(text("Anonymous"), Anonymous, true);
        const auto service =
            ManagedObjectContext::mainContext()
                ? VLServiceHostURLMatcher::mainContextMatcher()->serviceForGitRemoteURL(url.URLString())
                : nullptr;
        for (const auto& account : service ? service->allConfiguredServiceUserAccountsSortedByUsername()
                                           : QList<std::shared_ptr<VLServiceAccount>>()) {
            if (account->isMarkedForDeletion())
                continue;
            addItem(QStringLiteral("%1 (%2)").arg(account->username(), service->name()),
                    FirstServiceAccount + int(m_accountIdentifiers.size()), true);
            m_accountIdentifiers.append(account->uuid());
        }
        // Pending(services window): the unknown-account item and the add-account and key items
        // join once the services window can add and configure accounts.
    }
    // An SSH URL without user lists "Anonymous" first, disabled; the usable item is preselected,
    // unless the stored connection names one of the accounts.
    int usable = url.isSSHProtocol() ? m_popUpButton->findData(int(NoServiceAccount)) : 0;
    if (m_currentRemoteConnection)
        if (const qsizetype chosen =
                m_accountIdentifiers.indexOf(m_currentRemoteConnection->serviceAccountIdentifier);
            chosen >= 0)
            usable = m_popUpButton->findData(FirstServiceAccount + int(chosen));
    m_popUpButton->setCurrentIndex(qMax(0, usable));
    m_popUpButton->setEnabled(m_enabled);
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnectionViewController::remoteConnection() const
{
    if (m_remoteURL->URLString().isEmpty())
        return nullptr;
    const int tag = m_popUpButton ? m_popUpButton->currentData().toInt() : 0;
    const auto account = tag >= FirstServiceAccount && tag - FirstServiceAccount < m_accountIdentifiers.size()
                             ? accountWithUUID(m_accountIdentifiers.at(tag - FirstServiceAccount))
                             : nullptr;
    auto connection =
        account
            ? VLGitRemoteConnection::remoteConnectionWithServiceAccount(m_remoteURL->URLString(), *account)
            : VLGitRemoteConnection::remoteConnectionWithRemoteURL(m_remoteURL->URLString());
    const VLGitRemoteURL& url = *m_remoteURL;
    if (m_currentRemoteConnection) {
        connection->scmType = m_currentRemoteConnection->scmType;
        // What the user set for the remote stays with it when only the URL changes.
        if (url.isHTTPProtocol())
            connection->httpProxyURL = m_currentRemoteConnection->httpProxyURL;
        if (url.isHTTPSScheme())
            connection->skipsSSLVerification = m_currentRemoteConnection->skipsSSLVerification;
    }
    return connection;
}
