/*
 * Fills a combo box with the ways to connect to a remote URL and turns the selected one into a
 * VLGitRemoteConnection. update() rebuilds all items from the shared URL object, the matching
 * service and its accounts, and runs again when the accounts change. Each item carries an integer
 * tag; selectionDidChange() reads it either as a choice, which may rewrite the URL's user name, or
 * as an action such as adding an account, after which the earlier choice is selected again.
 * remoteConnection() reads the tag of the current item, and account tags lead back to an account
 * through m_accountIdentifiers.
 */
#include "VLGitRemoteConnectionViewController.h"

#include "KDFileDialog.h"
#include "ManagedObjectContext.h"
#include "VLGitRemoteURL.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountController.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceNotificationManager.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QStandardItemModel>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitRemoteConnectionViewController", source);
}

// Stored as the items' data. The last three open ranges to which an offset is added: the second
// account is 1001, its private key item 2001, and an add item is 3000 plus the service type's
// value. Offsets have to stay below 1000, or one range runs into the next.
enum ItemTag {
    Header = 0,
    Anonymous = 100,
    NoServiceAccount = 101,
    NoServiceAccountsFound = 102,
    UnknownServiceAccount = 103,
    FirstServiceAccount = 1000,
    FirstConfigurePrivateKey = 2000,
    FirstAddServiceAccount = 3000,
};

bool isActionTag(int tag)
{
    // Depends on both action ranges lying above all choices: a new choice needs a tag below 2000.
    return tag >= FirstConfigurePrivateKey;
}

// Gives null for an empty identifier or when there is no main context, so callers have to check.
std::shared_ptr<VLServiceAccount> accountWithUUID(const QString& uuid)
{
    const auto context = ManagedObjectContext::mainContext();
    return context && !uuid.isEmpty() ? VLServiceAccount::fetchServiceAccountWithUUID(uuid, *context, nullptr)
                                      : nullptr;
}

// The name is empty for any other protocol, and update() then matches no account to the URL by
// name.
QString defaultUsernameForRemoteURL(const VLServiceAccount& account, const VLGitRemoteURL& url)
{
    if (url.isHTTPProtocol())
        return account.defaultHTTPUsername();
    if (url.isSSHProtocol())
        return account.defaultSSHUsername();
    return {};
}

// "~/.ssh/id_work" for a key in the home folder.
QString abbreviatedPath(const QString& path)
{
    const QString home = QDir::homePath();
    // The slash in the test keeps a sibling folder out: with the home /home/ann,
    // /home/ann/.ssh/id_work becomes ~/.ssh/id_work, but /home/annex/key stays whole.
    return path.startsWith(home + u'/') ? u'~' + path.mid(home.size()) : path;
}

// The types offered when the URL's service is unknown: the self-hosted ones.
const VLServiceType SelfHostedTypes[] = {VLServiceType::GitHubEnterprise, VLServiceType::GitLabCEEE,
                                         VLServiceType::Stash, VLServiceType::GitSwarm,
                                         VLServiceType::AzureDevOpsServer};

} // namespace

VLGitRemoteConnectionViewController::VLGitRemoteConnectionViewController(
    std::shared_ptr<VLGitRemoteURL> remoteURL, QObject* parent)
    : QObject(parent)
    , m_remoteURL(std::move(remoteURL))
{
    // The lambda holds a QPointer, so a notification that reaches it after this object is gone
    // does nothing.
    m_accountsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLServiceAccountsDidUpdateNotification), nullptr,
        [self = QPointer<VLGitRemoteConnectionViewController>(this)](const Notification&) {
            if (self)
                self->update();
        });
}

VLGitRemoteConnectionViewController::~VLGitRemoteConnectionViewController() = default;

// Builds the view on the first call and returns the same one later. It is created without a
// parent, so the caller has to place it in a widget that owns it.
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
    // activated comes from the user's choice only, not from setCurrentIndex(), so a rebuild in
    // update() cannot end up rewriting the URL.
    connect(m_popUpButton, &QComboBox::activated, this, [this](int index) { selectionDidChange(index); });
    update();
    return view;
}

VLServiceAccountController& VLGitRemoteConnectionViewController::serviceAccountController()
{
    if (!m_serviceAccountController)
        m_serviceAccountController = std::make_unique<VLServiceAccountController>();
    // Set on each call, because the window can change: view() runs update() before the new view
    // has been placed in any window.
    m_serviceAccountController->setWindow(m_popUpButton ? m_popUpButton->window() : nullptr);
    return *m_serviceAccountController;
}

void VLGitRemoteConnectionViewController::setEnabled(bool enabled)
{
    // Kept as well as applied, so that it also works before the view exists; update() applies it
    // again.
    m_enabled = enabled;
    if (m_popUpButton)
        m_popUpButton->setEnabled(enabled);
}

void VLGitRemoteConnectionViewController::update()
{
    if (!m_popUpButton)
        return;
    m_popUpButton->clear();
    // Cleared together with the items, since the account and key tags are positions in this list.
    m_accountIdentifiers.clear();
    auto* model = qobject_cast<QStandardItemModel*>(m_popUpButton->model());
    bool endsWithSeparator = false;
    const auto addItem = [&](const QString& title, int tag, bool enabled, const QIcon& icon = {}) {
        m_popUpButton->addItem(icon, title, tag);
        // QComboBox has no call of its own for disabling one item, so this goes through its
        // standard item model.
        model->item(m_popUpButton->count() - 1)->setEnabled(enabled);
        endsWithSeparator = false;
    };
    const auto addSeparator = [&] {
        // Two requests in a row give one line, so a section that turns out empty leaves no double
        // separator.
        if (!endsWithSeparator)
            m_popUpButton->insertSeparator(m_popUpButton->count());
        endsWithSeparator = true;
    };
    const VLGitRemoteURL& url = *m_remoteURL;
    QList<std::shared_ptr<VLServiceAccount>> matched;
    if (!url.isValid()) {
        // The only item for such a URL: nothing can be chosen, but the box still shows why.
        addItem(text("No Service Accounts Found"), NoServiceAccountsFound, false);
    } else {
        // For SSH the item is disabled: it shows that the URL names no user, while “No Service
        // Account” below is the one to pick.
        if (url.isHTTPProtocol() || (url.isSSHProtocol() && url.isAnonymous())) {
            addItem(text("Anonymous"), Anonymous, !url.isSSHProtocol());
            addSeparator();
        }
        if (url.isSSHProtocol()) {
            addItem(text("No Service Account"), NoServiceAccount, true);
            addSeparator();
        }
        // Reached by a URL that is neither HTTP nor SSH, so that the list still begins with a
        // usable choice.
        if (m_popUpButton->count() == 0) {
            addItem(text("Anonymous"), Anonymous, true);
            addSeparator();
        }
        const auto service =
            ManagedObjectContext::mainContext()
                ? VLServiceHostURLMatcher::mainContextMatcher()->serviceForGitRemoteURL(url.URLString())
                : nullptr;
        QList<std::shared_ptr<VLServiceAccount>> accounts;
        for (const auto& account : service ? service->allConfiguredServiceUserAccountsSortedByUsername()
                                           : QList<std::shared_ptr<VLServiceAccount>>())
            if (!account->isMarkedForDeletion())
                accounts.append(account);
        const QString host = url.host();
        // A matched service decides the type; otherwise the host is looked up, and a URL without a
        // host has none.
        const VLServiceType type = service ? service->type()
                                   : host.isEmpty()
                                       ? VLServiceType::None
                                       : VLServiceDefaultsManager::defaultManager().serviceTypeForHost(host);
        if (!accounts.isEmpty())
            addItem(text("%1 Accounts")
                        .arg(VLServicesLabelViewHelper::displayNameForServiceType(service->type())),
                    Header, false);
        for (const auto& account : std::as_const(accounts)) {
            QString title = account->username();
            bool enabled = true;
            // Over SSH a key account connects with its key: shown, or the account cannot be chosen.
            if (url.isSSHProtocol() &&
                account->authenticationMethod() == VLServiceAccountAuthenticationMethod::SSHPrivateKey) {
                const QString key = account->privateSSHKeyFileURL().toLocalFile();
                if (key.isEmpty())
                    enabled = false;
                else
                    title += QStringLiteral(" (%1)").arg(abbreviatedPath(key));
            }
            // The tag is taken from the list's size before the append below, so the first account
            // gets 1000 and the next 1001. Disabled accounts are appended too, which keeps this
            // list in step with accounts; the key items further down rely on that.
            addItem(title, FirstServiceAccount + int(m_accountIdentifiers.size()), enabled,
                    VLServicesImageViewHelpers::menuItemServiceIconForService(*service));
            m_accountIdentifiers.append(account->uuid());
        }
        // A user name of the URL that no account goes by.
        const QString username = url.username();
        // Assumed unknown until an account with the same default user name turns up below.
        bool needsUnknownItem = !username.isEmpty();
        for (const auto& account : std::as_const(accounts)) {
            const QString accountUsername = defaultUsernameForRemoteURL(*account, url);
            if (!accountUsername.isEmpty() && accountUsername == username) {
                needsUnknownItem = false;
                matched.append(account);
            }
        }
        // Disabled for the user, yet selected from code further down, so that the box can show the
        // URL's user.
        if (needsUnknownItem)
            addItem(username, UnknownServiceAccount, false);
        if (url.isSSHProtocol() && !accounts.isEmpty()) {
            addSeparator();
            addItem(text("Configure Private Key for Account"), Header, false);
            // The index i is the account's position in m_accountIdentifiers, where
            // selectionDidChange() looks it up again.
            for (int i = 0; i < accounts.size(); ++i)
                addItem(QStringLiteral("    %1…").arg(accounts.at(i)->username()),
                        FirstConfigurePrivateKey + i, true,
                        VLServicesImageViewHelpers::menuItemServiceIconForService(*service));
        }
        addSeparator();
        const auto addAccountItem = [&](VLServiceType itemType) {
            const QString name = VLServicesLabelViewHelper::displayNameForServiceType(itemType);
            addItem(needsUnknownItem ? text("Add New %1 Account for “%2”…").arg(name, username)
                                     : text("Add New %1 Account…").arg(name),
                    FirstAddServiceAccount + int(itemType),
                    serviceAccountController().canAddServiceAccount(itemType),
                    VLServicesImageViewHelpers::menuItemServiceIconForServiceType(itemType));
        };
        // A known type gets a single add item; without one, the self-hosted types are listed and a
        // custom server after them.
        if (type != VLServiceType::None) {
            addAccountItem(type);
        } else {
            for (const VLServiceType selfHosted : SelfHostedTypes)
                addAccountItem(selfHosted);
            addSeparator();
            addAccountItem(VLServiceType::Custom);
        }
    }
    // What the user chose stays while it is listed. Otherwise: a URL naming one account's user
    // selects it, a user no account goes by the item that names it; else the usable first item
    // (an SSH URL's "No Service Account"), unless the stored connection names one of the accounts.
    if (m_chosenTag && m_popUpButton->findData(*m_chosenTag) >= 0) {
        selectItemWithTag(*m_chosenTag);
    } else if (!url.isAnonymous() && matched.size() == 1) {
        // If two accounts share the URL's user name, neither is preferred: this test fails and the
        // stored connection decides in the last branch.
        selectItemWithTag(FirstServiceAccount + int(m_accountIdentifiers.indexOf(matched.first()->uuid())));
    } else if (!url.isAnonymous() && matched.isEmpty() &&
               m_popUpButton->findData(int(UnknownServiceAccount)) >= 0) {
        selectItemWithTag(UnknownServiceAccount);
    } else {
        // An SSH URL without a user has the disabled “Anonymous” at index 0, hence the explicit
        // tag instead of the first item.
        int tag = url.isSSHProtocol() ? NoServiceAccount : m_popUpButton->itemData(0).toInt();
        if (m_currentRemoteConnection)
            if (const qsizetype chosen =
                    m_accountIdentifiers.indexOf(m_currentRemoteConnection->serviceAccountIdentifier);
                chosen >= 0)
                tag = FirstServiceAccount + int(chosen);
        selectItemWithTag(tag);
    }
    m_popUpButton->setEnabled(m_enabled);
}

void VLGitRemoteConnectionViewController::selectItemWithTag(int tag)
{
    // findData() gives -1 for a tag that is not listed, which becomes item 0. The selected tag is
    // then read back from the box, so it names what is really shown.
    m_popUpButton->setCurrentIndex(qMax(0, m_popUpButton->findData(tag)));
    m_selectedTag = m_popUpButton->currentData().toInt();
}

void VLGitRemoteConnectionViewController::selectionDidChange(int index)
{
    const int tag = m_popUpButton->itemData(index).toInt();
    if (!isActionTag(tag)) {
        // Only a choice by the user is stored here, and update() tries it first; m_selectedTag
        // also follows what update() selects.
        m_chosenTag = tag;
        m_selectedTag = tag;
        // The URL names the user the choice connects as; the dialogue's field follows it.
        QString username = m_remoteURL->username();
        // “Anonymous” takes the user name out of the URL. An account puts in its own name for the
        // URL's protocol; if it has none, the name already there stays, as it does for “No Service
        // Account”.
        if (tag == Anonymous)
            username.clear();
        else if (tag >= FirstServiceAccount && tag - FirstServiceAccount < m_accountIdentifiers.size())
            if (const auto account = accountWithUUID(m_accountIdentifiers.at(tag - FirstServiceAccount)))
                if (const QString own = defaultUsernameForRemoteURL(*account, *m_remoteURL); !own.isEmpty())
                    username = own;
        // Signals real changes only, so choosing the same user again does not disturb the
        // listeners.
        if (username != m_remoteURL->username()) {
            m_remoteURL->setUsername(username);
            Q_EMIT remoteURLDidChange();
        }
        return;
    }
    // An action item does its work; the connection stays the one chosen before.
    selectItemWithTag(m_selectedTag);
    // The higher range has to be tested first, since tags from 3000 up also lie above
    // FirstConfigurePrivateKey.
    if (tag >= FirstAddServiceAccount) {
        // A custom server account starts from the remote's own address.
        if (const auto type = VLServiceType(tag - FirstAddServiceAccount); type == VLServiceType::Custom)
            serviceAccountController().addCustomServiceAccount(m_remoteURL->URLString());
        else
            serviceAccountController().addServiceAccount(type);
        return;
    }
    // value() gives an empty string for a position outside the list, which accountWithUUID() turns
    // into null.
    const auto account = accountWithUUID(m_accountIdentifiers.value(tag - FirstConfigurePrivateKey));
    if (!account)
        return;
    const QString path = KDFileDialog::chooseFile(m_popUpButton->window(), text("Choose Private SSH Key"),
                                                  QDir::home().filePath(QStringLiteral(".ssh")));
    // Without a chosen path the account keeps the key it has.
    if (!path.isEmpty())
        serviceAccountController().setPrivateSSHKey(account, path);
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnectionViewController::remoteConnection() const
{
    // Null means there is no URL to connect to; callers have to expect it.
    if (m_remoteURL->URLString().isEmpty())
        return nullptr;
    // Before the view exists the tag is 0, which is below the account range, so the connection is
    // made from the URL alone.
    const int tag = m_popUpButton ? m_popUpButton->currentData().toInt() : 0;
    const auto account = tag >= FirstServiceAccount && tag - FirstServiceAccount < m_accountIdentifiers.size()
                             ? accountWithUUID(m_accountIdentifiers.at(tag - FirstServiceAccount))
                             : nullptr;
    // An account that can no longer be fetched ends here as null too, and the URL alone is used.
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
        // Each setting is copied only where the new URL can use it: changing an HTTPS URL to SSH
        // drops the proxy and the certificate choice, while the SCM type is carried over for any
        // URL.
        if (url.isHTTPSScheme())
            connection->skipsSSLVerification = m_currentRemoteConnection->skipsSSLVerification;
    }
    return connection;
}
