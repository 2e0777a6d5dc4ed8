/*
 * Lets the user choose a remote name, an owner and a visibility for publishing a repository, and
 * decides whether Publish may be pressed. Edits in the controls go through the setters, which
 * store the value; a new name or account then leads to updateSubmitButton(), where the message and
 * the enabled state are worked out together. The account pop-up and m_accounts are parallel lists,
 * as are the access pop-up and accessTypes(), so a row index is all that links a control to its
 * value. The setters also work before the view is loaded.
 */
#include "PublishRepositoryDialogueViewController.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryActionValidator.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "ZODivRemoteCommands.h"

#include <QFormLayout>
#include <QStandardItemModel>

// The repository must not be null, since the suggested name is looked up in it at once. The name
// is assigned directly rather than through setRemoteName(), so Publish stays disabled until the
// accounts have been loaded or a setter runs.
PublishRepositoryDialogueViewController::PublishRepositoryDialogueViewController(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    setShowsContentView(true);
    setSubmitButtonTitle(tr("Publish"));
    setMessageTitle(tr("Publish Repository"));
    setMessageText(tr("Publishes this repository in the specified service account or organization."));
    m_remoteName = suggestedRemoteName();
}

QString PublishRepositoryDialogueViewController::suggestedRemoteName() const
{
    const QString origin = QStringLiteral("origin");
    if (!m_repository->remoteForName(origin))
        return origin;
    // With "origin" and "origin-2" taken, 2 is tried and skipped and "origin-3" is returned. The
    // loop has no upper bound because a repository has finitely many remotes, so some number is
    // free.
    for (int number = 2;; ++number)
        if (const QString name = origin + QLatin1Char('-') + QString::number(number);
            !m_repository->remoteForName(name))
            return name;
}

void PublishRepositoryDialogueViewController::setRemoteName(const QString& name)
{
    // Kept as typed, with its spaces; remoteName() trims on reading. The text field is not written
    // back, so the cursor is not disturbed while typing.
    m_remoteName = name;
    updateSubmitButton();
}

// Null is allowed and means there is nowhere to publish to. The account has to be stored before
// the access types are reloaded, because accessTypes() reads it. Access falls back to Private
// because the new account's service may not offer the earlier choice. The account pop-up is not
// moved from here.
void PublishRepositoryDialogueViewController::setSelectedAccount(std::shared_ptr<VLServiceAccount> account)
{
    m_selectedAccount = std::move(account);
    m_selectedAccessType = VLServiceRepositoryAccessType::Private;
    reloadAccessTypes();
    updateSubmitButton();
}

void PublishRepositoryDialogueViewController::setSelectedAccessType(VLServiceRepositoryAccessType type)
{
    m_selectedAccessType = type;
}

// The position in this list is the row in the access pop-up. Private must stay first, since
// reloadAccessTypes() shows row 0 whenever setSelectedAccount() has gone back to Private.
QList<std::pair<QString, VLServiceRepositoryAccessType>>
PublishRepositoryDialogueViewController::accessTypes() const
{
    if (!m_selectedAccount)
        return {};
    const auto service = m_selectedAccount->service();
    QList<std::pair<QString, VLServiceRepositoryAccessType>> types{
        {tr("Private"), VLServiceRepositoryAccessType::Private}};
    if (service && service->type() == VLServiceType::GitLab)
        types.append({tr("Internal"), VLServiceRepositoryAccessType::Internal});
    types.append({tr("Public"), VLServiceRepositoryAccessType::Public});
    return types;
}

QWidget* PublishRepositoryDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    // Wide enough for an account's name with its service's, and for the message above.
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Labels against their fields, as on the account sheets.
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_remoteNameTextField = new QLineEdit(m_remoteName, view);
    m_remoteNameTextField->setObjectName(QStringLiteral("remoteNameTextField"));
    // textEdited is emitted for the user's typing only, not when the program sets the text.
    connect(m_remoteNameTextField, &QLineEdit::textEdited, this,
            &PublishRepositoryDialogueViewController::setRemoteName);
    m_accountPopUpButton = new QComboBox(view);
    m_accountPopUpButton->setObjectName(QStringLiteral("accountPopUpButton"));
    // activated is likewise emitted for the user's choice only, so filling the pop-up does not
    // select anything. For a row without an entry in m_accounts, value() gives a null account.
    connect(m_accountPopUpButton, &QComboBox::activated, this,
            [this](int index) { setSelectedAccount(m_accounts.value(index)); });
    m_accessPopUpButton = new QComboBox(view);
    m_accessPopUpButton->setObjectName(QStringLiteral("accessPopUpButton"));
    connect(m_accessPopUpButton, &QComboBox::activated, this, [this](int index) {
        // Asked for again at each choice, because the meaning of a row depends on the account: row
        // 1 is Internal where three types are offered and Public where there are two.
        const auto types = accessTypes();
        if (index >= 0 && index < types.size())
            setSelectedAccessType(types[index].second);
    });
    layout->addRow(tr("Remote Name:"), m_remoteNameTextField);
    layout->addRow(tr("Account:"), m_accountPopUpButton);
    layout->addRow(tr("Access:"), m_accessPopUpButton);
    // Comes after all three controls exist: it fills the account pop-up without checking for it,
    // and through setSelectedAccount() the access pop-up too.
    reloadAccounts();
    updateSubmitButton();
    return view;
}

// Rebuilds the pop-up and m_accounts together and ends by selecting an account or null. A missing
// context is treated like a failed fetch, only without a description to show.
void PublishRepositoryDialogueViewController::reloadAccounts()
{
    m_accounts.clear();
    m_accountPopUpButton->clear();
    const auto context = ManagedObjectContext::mainContext();
    ErrorPtr error;
    const auto accounts =
        context ? VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, &error) : std::nullopt;
    if (!accounts) {
        // The list could not be read: say so rather than offering nothing.
        m_accountsError = tr("The service accounts could not be read: %1")
                              .arg(error ? error->localizedDescription() : QString());
        // The message has to be set before this call, which runs updateSubmitButton() and displays
        // it.
        setSelectedAccount(nullptr);
        return;
    }
    // Each account, then its organisations, each followed by its own, depth first.
    const std::function<void(const std::shared_ptr<VLServiceAccount>&, int)> add =
        [&](const std::shared_ptr<VLServiceAccount>& account, int depth) {
            const auto service = account->service();
            const QString serviceName =
                service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString();
            const QString server =
                service ? VLServicesLabelViewHelper::serverNameForService(*service) : QString();
            // A server's account names its host beside the service, not in parentheses of their own.
            QString title = QString(depth * 2, QLatin1Char(' ')) + account->username();
            // Only top-level rows carry the service: "me (Service)" or "me (Service, host)". An
            // organisation below it reads "  team", indented by two spaces for each level.
            if (depth == 0 && !serviceName.isEmpty())
                title += server.isEmpty() ? QStringLiteral(" (%1)").arg(serviceName)
                                          : QStringLiteral(" (%1, %2)").arg(serviceName, server);
            m_accountPopUpButton->addItem(
                service ? VLServicesImageViewHelpers::serviceLogoImageForService(*service) : QIcon(), title);
            // Appended for every row, including those disabled below, so that row n stays account
            // n.
            m_accounts.append(account);
            // Listed above its projects, but not chosen: the service would refuse the repository.
            if (!VLServiceCreateRepositoryActionValidator::isRepositoryOwner(*account))
                if (auto* model = qobject_cast<QStandardItemModel*>(m_accountPopUpButton->model()))
                    model->item(model->rowCount() - 1)->setEnabled(false);
            // Sorted by name regardless of case, so "alpha" comes before "Beta". The recursion
            // then puts each organisation's own children directly beneath it.
            auto organizations = account->allOrganizations();
            std::sort(organizations.begin(), organizations.end(), [](const auto& left, const auto& right) {
                return left->username().compare(right->username(), Qt::CaseInsensitive) < 0;
            });
            for (const auto& organization : organizations)
                add(organization, depth + 1);
        };
    for (const auto& account : *accounts)
        if (account->isConfigured())
            add(account, 0);
    if (m_accounts.isEmpty()) {
        // This row has no counterpart in m_accounts, so choosing index 0 would yield a null
        // account.
        m_accountPopUpButton->addItem(tr("No service accounts"));
        if (auto* model = qobject_cast<QStandardItemModel*>(m_accountPopUpButton->model()))
            model->item(0)->setEnabled(false);
    }
    // Takes the first account that can own a repository, which may be an organisation: if row 0 is
    // disabled and row 1 is its project, row 1 is preselected.
    const auto owner = std::find_if(m_accounts.cbegin(), m_accounts.cend(), [](const auto& account) {
        return VLServiceCreateRepositoryActionValidator::isRepositoryOwner(*account);
    });
    m_accountPopUpButton->setCurrentIndex(owner == m_accounts.cend() ? 0 : int(owner - m_accounts.cbegin()));
    // Needed as well as the index, since setCurrentIndex() does not emit activated.
    setSelectedAccount(owner == m_accounts.cend() ? nullptr : *owner);
}

void PublishRepositoryDialogueViewController::reloadAccessTypes()
{
    // An account can be set before the view is loaded; loadContentView() fills the pop-up later.
    if (!m_accessPopUpButton)
        return;
    m_accessPopUpButton->clear();
    for (const auto& [title, type] : accessTypes())
        m_accessPopUpButton->addItem(title);
    // Without an account there are no types, and -1 leaves the pop-up without a selection.
    m_accessPopUpButton->setCurrentIndex(m_accessPopUpButton->count() ? 0 : -1);
}

bool PublishRepositoryDialogueViewController::hasRepositoryNamedAsThisOne(
    const std::shared_ptr<VLServiceAccount>& owner) const
{
    if (!owner)
        return false;
    const QString name = m_repository->name();
    const auto repositories = owner->allRepositories();
    // The services keep one repository per name whatever its case: "Site" takes "site".
    return std::any_of(repositories.begin(), repositories.end(), [&](const auto& repository) {
        return repository && repository->name().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// The first check that fails decides the message, so the order is part of the behaviour: a taken
// name is reported before a malformed one, and the account is looked at only once the name is
// acceptable. An empty name disables Publish without a complaint of its own.
void PublishRepositoryDialogueViewController::updateSubmitButton()
{
    const QString name = remoteName();
    m_submitEnabled = false;
    if (name.isEmpty()) {
        setErrorMessage(m_accountsError);
    } else if (m_repository->remoteForName(name)) {
        setErrorMessage(tr("A remote with this name already exists."));
    } else if (!ZODivRemoteCommands::isValidRemoteName(name)) {
        setErrorMessage(tr("This is not a valid remote name."));
    } else if (!m_selectedAccount) {
        // Nowhere to publish to: the popup says why.
        setErrorMessage(m_accountsError);
    } else if (hasRepositoryNamedAsThisOne(m_selectedAccount)) {
        // The service would refuse it, after the request had been sent.
        setErrorMessage(tr("A repository with this name already exists in this account."));
    } else {
        // Also replaces the message left by an earlier check that failed.
        setErrorMessage(m_accountsError);
        m_submitEnabled = true;
    }
    // Comes last, because validatesSubmitButton() returns the flag set above.
    validatesSubmitButtonDidChange();
}
