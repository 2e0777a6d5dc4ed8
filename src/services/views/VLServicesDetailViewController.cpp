/*
 * Shows one account as a header, a bar of segments and a stack of three pages, each page run by
 * its own child controller. The setters in the header only store the account and its parent; the
 * pages receive them when updateViewComponents runs. availableContentViewTypes decides which pages
 * the account offers, and the bar, showContentView and updateViewComponents all go by it. Segment
 * clicks and the show commands both go through showContentView, which moves the selection,
 * rebuilds the bar and brings up the page. Account notices arrive between viewDidAppear and
 * viewWillDisappear and refresh the header alone.
 */
#include "VLServicesDetailViewController.h"

#include "VLAvatarImageView.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountUpdater.h"
#include "VLServicePublicKeyOperation.h"
#include "VLServicesAccountViewController.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"
#include "VLServicesObserver.h"
#include "VLServicesPublicKeysViewController.h"
#include "VLServicesRepositoriesViewController.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr char ServiceAccountIDKey[] = "serviceAccountID";
constexpr char ParentServiceAccountIDKey[] = "parentServiceAccountID";

// A null account gives an empty string, so callers need no check of their own.
QString uriString(const std::shared_ptr<VLServiceAccount>& account)
{
    return account ? account->objectID().uriRepresentation().toString() : QString();
}

// The switch has no default, so a compiler can warn when a new content type lacks a title; the
// return after it covers a value cast from a number outside the enumeration. The tr calls name the
// class because a free function has no translation context of its own.
QString titleOfType(VLServicesDetailContentViewType type)
{
    switch (type) {
    case VLServicesDetailContentViewType::Repositories:
        return VLServicesDetailViewController::tr("Repositories");
    case VLServicesDetailContentViewType::PublicKeys:
        return VLServicesDetailViewController::tr("Public Keys");
    case VLServicesDetailContentViewType::Account:
        return VLServicesDetailViewController::tr("Account");
    }
    return {};
}

} // namespace

// The page controllers exist from here on, so the accessors that dereference them work before the
// view is loaded. The observer is given this object now but is started only in viewDidAppear.
VLServicesDetailViewController::VLServicesDetailViewController(QObject* parent)
    : VLViewController(parent)
    , m_repositoriesViewController(std::make_unique<VLServicesRepositoriesViewController>())
    , m_publicKeysViewController(std::make_unique<VLServicesPublicKeysViewController>())
    , m_accountViewController(std::make_unique<VLServicesAccountViewController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
    registerCommands();
}

void VLServicesDetailViewController::registerCommands()
{
    using Type = VLServicesDetailContentViewType;
    const std::pair<const char*, Type> pages[] = {{"showRepositoriesView:", Type::Repositories},
                                                  {"showPublicKeysView:", Type::PublicKeys},
                                                  {"showAccountView:", Type::Account}};
    // The init capture copies the type into each lambda; a plain capture of a structured binding
    // is not allowed before C++20, and a reference would dangle once the loop ends.
    for (const auto& [action, type] : pages)
        registerAction(QString::fromLatin1(action), [this, type = type](QObject*) { showContentView(type); });
    // The page shown answers its own command.
    registerAction(QStringLiteral("createServiceRepository:"), [this](QObject* sender) {
        m_repositoriesViewController->performAction(QStringLiteral("createServiceRepository:"), sender);
    });
    // Forwarding does not look at which page is shown; validateUserInterfaceItem is what ties the
    // command to its page.
    registerAction(QStringLiteral("createServicePublicKey:"), [this](QObject* sender) {
        m_publicKeysViewController->performAction(QStringLiteral("createServicePublicKey:"), sender);
    });
    registerAction(QStringLiteral("editServiceAccount:"), [this](QObject* sender) {
        m_accountViewController->performAction(QStringLiteral("editServiceAccount:"), sender);
    });
}

// Matches the action's object name against the strings used in registerCommands. An unknown name
// ends in false, so a new command must be added in both places or its menu item stays off.
bool VLServicesDetailViewController::validateUserInterfaceItem(QAction* item)
{
    using Type = VLServicesDetailContentViewType;
    // The loaded test comes first, so that validating a menu item does not call view() on a pane
    // that has not been loaded.
    if (!isViewLoaded() || !view()->window()->isVisible())
        return false;
    // The strip stays while no account or several are selected; none of its commands has a page then.
    if (!m_serviceAccount)
        return false;
    const QString action = item->objectName();
    const auto service = m_serviceAccount->service();
    if (action == QLatin1String("showRepositoriesView:"))
        return service && service->supportsRepositories();
    if (action == QLatin1String("showPublicKeysView:"))
        return service && service->supportsPublicKeys();
    if (action == QLatin1String("showAccountView:"))
        return true;
    // The create and edit commands depend on the selected page, unlike the show commands above,
    // which depend on the account.
    if (action == QLatin1String("createServiceRepository:"))
        return m_selectedContentViewType == Type::Repositories;
    if (action == QLatin1String("createServicePublicKey:"))
        return m_selectedContentViewType == Type::PublicKeys;
    if (action == QLatin1String("editServiceAccount:"))
        return m_selectedContentViewType == Type::Account;
    return false;
}

VLServicesDetailViewController::~VLServicesDetailViewController()
{
    // The observer calls back into this object, so it is stopped while the members still exist.
    // This also runs after viewWillDisappear has stopped it, so stopObserving has to accept a
    // second call.
    m_servicesObserver->stopObserving();
}

void VLServicesDetailViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    // Changes made while the pane was hidden sent no notice here, so the header is read afresh.
    updateHeader();
}

void VLServicesDetailViewController::viewWillDisappear()
{
    m_servicesObserver->stopObserving();
    VLViewController::viewWillDisappear();
}

// Names, picture and web address may have changed, but the selection has not, so the bar and pages
// are left as they are.
void VLServicesDetailViewController::serviceAccountsDidUpdate(const Notification&)
{
    updateHeader();
}

// Creates the widgets and leaves the bar without tabs; updateSegments fills it. Until this has run
// the widget pointers are null, which updateHeader, updateSegments and showSelectedPage each test
// for.
QWidget* VLServicesDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLServicesDetailView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 12, 0);
    m_avatarImageView = new VLAvatarImageView(view);
    m_avatarImageView->setObjectName(QStringLiteral("avatarImageView"));
    m_avatarImageView->setPreferredMaxLayoutSize(QSize(38, 38));
    m_avatarImageView->setFixedSize(38, 38);
    header->addWidget(m_avatarImageView);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    m_usernameLabel = new QLabel(view);
    m_usernameLabel->setObjectName(QStringLiteral("serviceAccountUsername"));
    // A QLabel guesses the format by default, so a name containing tags would be drawn as rich
    // text. Plain text shows it as it was typed.
    m_usernameLabel->setTextFormat(Qt::PlainText);
    QFont bold = m_usernameLabel->font();
    bold.setBold(true);
    m_usernameLabel->setFont(bold);
    m_displayNameLabel = new QLabel(view);
    m_displayNameLabel->setObjectName(QStringLiteral("serviceAccountDisplayName"));
    m_displayNameLabel->setTextFormat(Qt::PlainText);
    names->addWidget(m_usernameLabel);
    names->addWidget(m_displayNameLabel);
    header->addLayout(names, 1);
    m_openWebURLButton = new QPushButton(tr("Open in Browser"), view);
    m_openWebURLButton->setObjectName(QStringLiteral("openServiceAccountWebURLButton"));
    connect(m_openWebURLButton, &QPushButton::clicked, this, [this] { openServiceAccountWebURL(); });
    header->addWidget(m_openWebURLButton, 0, Qt::AlignVCenter);
    layout->addLayout(header);
    m_segments = new QTabBar(view);
    m_segments->setObjectName(QStringLiteral("servicesDetailSegments"));
    m_segments->setDrawBase(false);
    m_segments->setExpanding(false);
    layout->addWidget(m_segments, 0, Qt::AlignHCenter);
    // Pages are later chosen by widget, not by index, so the order of these calls need not match
    // the enumeration.
    m_pages = new QStackedWidget(view);
    m_pages->addWidget(m_repositoriesViewController->view());
    m_pages->addWidget(m_publicKeysViewController->view());
    m_pages->addWidget(m_accountViewController->view());
    layout->addWidget(m_pages, 1);
    // Skips the changes updateSegments causes itself, and the index of -1 that QTabBar reports
    // when its last tab goes.
    connect(m_segments, &QTabBar::currentChanged, this, [this](int index) {
        if (m_updatingSegments || index < 0)
            return;
        // The type comes from the tab's data because positions shift when a page is missing: with
        // only Repositories and Account offered, Account sits at index 1 but has the value 2.
        showContentView(VLServicesDetailContentViewType(m_segments->tabData(index).toLongLong()));
    });
    return view;
}

// Returns the pages in the order of the bar. A user account without a parent, on a service that
// supports everything, gets all three; the same account under a parent gets Repositories alone.
// Without a service only Account can remain, and without an account the list is empty.
QList<VLServicesDetailContentViewType> VLServicesDetailViewController::availableContentViewTypes() const
{
    if (!m_serviceAccount)
        return {};
    const auto service = m_serviceAccount->service();
    QList<VLServicesDetailContentViewType> types;
    if (service && service->supportsRepositories())
        types << VLServicesDetailContentViewType::Repositories;
    // A user account under a user account is an inviter: its account is not the user's.
    const bool isInviter = !m_serviceAccount->isOrganizationAccountType() && m_parentServiceAccount;
    // Both the service and the key operation must support the type, since the page needs a service
    // that has keys and an operation that can work on them.
    if (service && !isInviter && m_serviceAccount->isUserAccountType() && service->supportsPublicKeys() &&
        VLServicePublicKeyOperation::supportsServiceType(service->type()))
        types << VLServicesDetailContentViewType::PublicKeys;
    if (!isInviter)
        types << VLServicesDetailContentViewType::Account;
    return types;
}

// Choosing the page already selected still returns true and refreshes it, but emits no signal.
bool VLServicesDetailViewController::showContentView(VLServicesDetailContentViewType type)
{
    if (!availableContentViewTypes().contains(type))
        return false;
    // Compared before the assignment below, which would otherwise make the two equal every time.
    const bool changed = type != m_selectedContentViewType;
    m_selectedContentViewType = type;
    updateSegments();
    showSelectedPage();
    if (changed)
        Q_EMIT serviceSectionDidChange();
    return true;
}

// Acts on the selected page only. Repositories and Public Keys have a reload call of their own;
// Account is just updated.
void VLServicesDetailViewController::reloadContentView()
{
    if (m_selectedContentViewType == VLServicesDetailContentViewType::Repositories)
        m_repositoriesViewController->reloadServiceRepositories();
    else if (m_selectedContentViewType == VLServicesDetailContentViewType::PublicKeys)
        m_publicKeysViewController->reloadServicePublicKeys();
    else
        m_accountViewController->update();
}

void VLServicesDetailViewController::updateViewState()
{
    VLViewController::updateViewState();
    // Both keys are written even when there is no account, with an empty string in place of the
    // identifier.
    viewState().setObject(QString::fromLatin1(ServiceAccountIDKey), uriString(m_serviceAccount));
    viewState().setObject(QString::fromLatin1(ParentServiceAccountIDKey), uriString(m_parentServiceAccount));
}

// Settles the selection first, then hands the accounts to the pages, then redraws. Going from an
// account on Public Keys to one that offers only Repositories moves the selection to Repositories.
// With no page on offer the selection is kept, so the next account can open on the same page.
void VLServicesDetailViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const auto types = availableContentViewTypes();
    // A page the new account lacks gives way to its first.
    if (!types.isEmpty() && !types.contains(m_selectedContentViewType)) {
        // The signal goes out before the pages have the new account, so a slot should read the
        // selected type here and not the pages' contents.
        m_selectedContentViewType = types.first();
        Q_EMIT serviceSectionDidChange();
    }
    m_repositoriesViewController->setParentServiceAccount(m_parentServiceAccount);
    m_repositoriesViewController->setServiceAccount(m_serviceAccount);
    m_accountViewController->setServiceAccount(m_serviceAccount);
    // An account that does not offer the page is passed as null, so the hidden page holds no
    // account whose keys it should not list.
    m_publicKeysViewController->setServiceAccount(
        availableContentViewTypes().contains(VLServicesDetailContentViewType::PublicKeys) ? m_serviceAccount
                                                                                          : nullptr);
    updateHeader();
    updateSegments();
    showSelectedPage();
}

// One test serves both the button's state and openServiceAccountWebURL, which is public and can be
// called without the button.
bool VLServicesDetailViewController::canOpenServiceAccountWebURL() const
{
    return m_serviceAccount && VLServiceAccountUpdater::isValidWebURL(m_serviceAccount->webURL());
}

void VLServicesDetailViewController::openServiceAccountWebURL()
{
    // Any other scheme could start a program of the system's choosing.
    if (canOpenServiceAccountWebURL())
        QDesktopServices::openUrl(m_serviceAccount->webURL());
}

void VLServicesDetailViewController::updateHeader()
{
    // loadView creates the header's widgets together, so this one pointer stands for all of them.
    if (!m_avatarImageView)
        return;
    m_openWebURLButton->setEnabled(canOpenServiceAccountWebURL());
    const auto& account = m_serviceAccount;
    if (!account) {
        m_usernameLabel->setText(tr("No Service Account Selected"));
        m_displayNameLabel->setText(tr("No Service Account Selected"));
        // Name, address and placeholder are all cleared, or the picture of the previous account
        // would stay beside the text.
        m_avatarImageView->setAvatarName({});
        m_avatarImageView->setCustomAvatarImageURL({});
        m_avatarImageView->setPlaceholderImage({});
        m_avatarImageView->update();
        return;
    }
    m_usernameLabel->setText(VLServicesLabelViewHelper::displayNameForServiceAccount(*account));
    // With no full name and the username "sam" the line reads "sam"; an email address, if there is
    // one, follows in parentheses.
    QString displayName = account->fullName().isEmpty() ? account->username() : account->fullName();
    if (!account->email().isEmpty())
        displayName += QStringLiteral(" (%1)").arg(account->email());
    m_displayNameLabel->setText(displayName);
    // The service's picture stands in until the account's own has loaded, or when it has none.
    m_avatarImageView->setAvatarName(account->username());
    m_avatarImageView->setCustomAvatarImageURL(account->avatarURL());
    // The device pixel ratio keeps the picture sharp: at a ratio of 2 the icon is asked for up to
    // 76 by 76 pixels for the same 38 by 38 area.
    m_avatarImageView->setPlaceholderImage(
        VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(*account)
            .pixmap(QSize(38, 38), m_avatarImageView->devicePixelRatioF())
            .toImage());
    m_avatarImageView->update();
}

// Rebuilds the bar from the pages on offer and marks the selected one. A click also ends up here,
// through showContentView.
void VLServicesDetailViewController::updateSegments()
{
    if (!m_segments)
        return;
    // Removing tabs and adding the first one change the current index, and QTabBar signals that.
    // Without the flag the slot would take the first tab for a click, overwrite the selection and
    // enter this method again.
    m_updatingSegments = true;
    while (m_segments->count() > 0)
        m_segments->removeTab(0);
    for (const auto type : availableContentViewTypes()) {
        const int index = m_segments->addTab(titleOfType(type));
        // Stored as a 64-bit integer to match the toLongLong call in the slot.
        m_segments->setTabData(index, qint64(type));
        if (type == m_selectedContentViewType)
            m_segments->setCurrentIndex(index);
    }
    m_updatingSegments = false;
}

void VLServicesDetailViewController::showSelectedPage()
{
    if (!m_pages)
        return;
    // Repositories is the fallback, so the stack has a page to show even when the account offers
    // none.
    VLViewController* page = m_repositoriesViewController.get();
    if (m_selectedContentViewType == VLServicesDetailContentViewType::Account)
        page = m_accountViewController.get();
    else if (m_selectedContentViewType == VLServicesDetailContentViewType::PublicKeys)
        page = m_publicKeysViewController.get();
    m_pages->setCurrentWidget(page->view());
    // Runs after the switch, so the page now in front redraws with the account it was last given.
    page->update();
}
