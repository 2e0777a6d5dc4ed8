#include "VLGitRemoteConnectionViewController.h"

#include "VLGitRemoteURL.h"

#include <QApplication>
#include <QFormLayout>
#include <QStandardItemModel>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitRemoteConnectionViewController", source);
}

enum ItemTag { Anonymous = 100, NoServiceAccount = 101, NoServiceAccountsFound = 102 };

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
        // Pending(services): the service's accounts, the unknown-account item and the add-account
        // and key items join once the services window can add and configure accounts.
    }
    // An SSH URL without user lists "Anonymous" first, disabled; the usable item is preselected.
    const int usable = url.isSSHProtocol() ? m_popUpButton->findData(int(NoServiceAccount)) : 0;
    m_popUpButton->setCurrentIndex(qMax(0, usable));
    m_popUpButton->setEnabled(m_enabled);
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnectionViewController::remoteConnection() const
{
    if (m_remoteURL->URLString().isEmpty())
        return nullptr;
    auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(m_remoteURL->URLString());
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
