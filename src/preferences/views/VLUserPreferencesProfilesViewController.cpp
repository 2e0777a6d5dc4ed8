/*
 * Shows the Git user profiles as a list beside a detail page, and hands adding, editing and
 * deleting to the shared VLGitUserProfilesController. reload is the centre: it runs when the pane
 * appears and when the Git config, profile or GPG key observers fire, and it rebuilds the rows
 * from scratch. Row numbers index m_profiles directly, so the list and m_profiles must be refilled
 * together. The selection outlives a rebuild through the profile's identifier, kept in
 * m_selectedItemIdentifier. Each change of selection passes through selectionDidChange, which
 * recolours the rows and then calls showDetail.
 */
#include "VLUserPreferencesProfilesViewController.h"

#include "Assert.h"
#include "KDItemViewActions.h"
#include "KDMenu.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLAvatarImageView.h"
#include "VLElidingLabel.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyObserver.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitGlobalConfigObserver.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLGitUserProfileViewHelper.h"
#include "VLGitUserProfilesController.h"
#include "VLUserPreferencesApplicationServices.h"
#include "VLUserPreferencesDefaults.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Finds the key a profile signs with. Null stands for several cases: no main context, no
// fingerprint in the profile, a failed fetch, or no key that matches. showDetail tells them apart
// by looking at the fingerprint as well. Each call fetches the list of keys again, so the result
// is current but not free.
std::shared_ptr<VLGPGKey> keyOfProfile(const VLGitUserProfile& profile)
{
    const auto context = ManagedObjectContext::mainContext();
    if (!context || profile.gpgKeyFingerprint().isEmpty())
        return nullptr;
    const auto keys = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr);
    return keys ? VLGPGKey::gpgKeyMatchingSigningKey(profile.gpgKeyFingerprint(), *keys) : nullptr;
}

// One row: the avatar, the title over the e-mail, and the key warning.
QWidget* makeCell(const VLGitUserProfile& profile, bool showsWarning, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("profileCell"));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* avatar = new VLAvatarImageView(cell);
    avatar->setFixedSize(40, 40);
    avatar->setAvatarName(profile.name());
    avatar->setGravatarEmailAddress(profile.email());
    avatar->update();
    layout->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    // A long title or address is cut with an ellipsis, whole in its tool tip.
    auto* title = new VLElidingLabel(cell);
    title->setText(profile.title());
    // selectionDidChange looks the two labels up by their object names to recolour them; a rename
    // here must be made there too.
    title->setObjectName(QStringLiteral("titleLabel"));
    auto* subtitle = new VLElidingLabel(cell);
    subtitle->setText(profile.email());
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    auto* warning = new QLabel(cell);
    warning->setObjectName(QStringLiteral("warningImageView"));
    warning->setPixmap(cell->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    warning->setToolTip(QObject::tr("The GPG key's email does not match this profile's email."));
    // Decided once, when the cell is made. A changed key or e-mail shows after the next reload,
    // which makes new cells.
    warning->setVisible(showsWarning);
    layout->addWidget(warning);
    return cell;
}

} // namespace

VLUserPreferencesProfilesViewController::VLUserPreferencesProfilesViewController(QObject* parent)
    : VLViewController(parent)
{
    setIdentifier(QStringLiteral("VLUserPreferencesProfilesViewController"));
}

VLUserPreferencesProfilesViewController::~VLUserPreferencesProfilesViewController() = default;

QWidget* VLUserPreferencesProfilesViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* list = new QVBoxLayout;
    m_tableView = new KDItemViewActions<QListWidget>(view);
    m_tableView->setObjectName(QStringLiteral("profilesTableView"));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the list emit customContextMenuRequested in place of handling the menu itself.
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tableView->setFixedWidth(260);
    connect(m_tableView, &QListWidget::itemSelectionChanged, this,
            &VLUserPreferencesProfilesViewController::selectionDidChange);
    // value() gives a null profile for a row outside m_profiles, and editUserProfile ignores null.
    connect(m_tableView, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editUserProfile(m_profiles.value(m_tableView->row(item))); });
    m_contextMenu = new QMenu(m_tableView);
    m_contextMenu->setObjectName(QStringLiteral("profilesContextMenu"));
    // The position is in the viewport's coordinates, which is why the viewport maps it to the
    // screen. A click below the last row has row -1, so fillContextMenu leaves the menu empty and
    // nothing pops up.
    connect(m_tableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        fillContextMenu(m_tableView->indexAt(position).row());
        if (!m_contextMenu->isEmpty())
            m_contextMenu->popup(m_tableView->viewport()->mapToGlobal(position));
    });
    list->addWidget(m_tableView, 1);
    auto* actionBar = new QHBoxLayout;
    m_addProfileButton = new QPushButton(QStringLiteral("+"), view);
    m_addProfileButton->setObjectName(QStringLiteral("addProfileButton"));
    m_addProfileButton->setToolTip(tr("Add User Profile…"));
    m_addProfileButton->setAccessibleName(m_addProfileButton->toolTip());
    connect(m_addProfileButton, &QPushButton::clicked, this,
            &VLUserPreferencesProfilesViewController::addUserProfile);
    m_removeProfileButton = new QPushButton(QStringLiteral("−"), view);
    m_removeProfileButton->setObjectName(QStringLiteral("removeProfileButton"));
    m_removeProfileButton->setToolTip(tr("Delete User Profile…"));
    m_removeProfileButton->setAccessibleName(m_removeProfileButton->toolTip());
    connect(m_removeProfileButton, &QPushButton::clicked, this,
            [this] { removeUserProfile(selectedProfile()); });
    auto* helpButton = new QPushButton(QStringLiteral("?"), view);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    helpButton->setToolTip(tr("Help"));
    helpButton->setAccessibleName(helpButton->toolTip());
    connect(helpButton, &QPushButton::clicked, this, [] {
        // The help callback is optional; without it the button does nothing.
        if (const auto& openHelpPage = VLUserPreferencesApplicationServices::shared().openHelpPage)
            openHelpPage(QStringLiteral("working-copy/user-profiles/mac"));
    });
    actionBar->addWidget(m_addProfileButton);
    actionBar->addWidget(m_removeProfileButton);
    actionBar->addStretch();
    actionBar->addWidget(helpButton);
    list->addLayout(actionBar);
    layout->addLayout(list);

    m_detailView = new QStackedWidget(view);
    m_detailView->setObjectName(QStringLiteral("detailView"));
    auto* empty = new QLabel(tr("No User Profile Selected"), m_detailView);
    empty->setObjectName(QStringLiteral("emptyViewLabel"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setForegroundRole(QPalette::PlaceholderText);
    // The order of the pages matters: showDetail picks them by number, 0 for this label and 1 for
    // the detail page added below.
    m_detailView->addWidget(empty);
    auto* detail = new QWidget(m_detailView);
    auto* detailLayout = new QVBoxLayout(detail);
    auto* header = new QHBoxLayout;
    m_detailAvatarView = new VLAvatarImageView(detail);
    m_detailAvatarView->setFixedSize(64, 64);
    header->addWidget(m_detailAvatarView);
    m_detailTitleLabel = new VLElidingLabel(detail);
    m_detailTitleLabel->setObjectName(QStringLiteral("profileTitleLabel"));
    QFont titleFont = m_detailTitleLabel->font();
    titleFont.setBold(true);
    m_detailTitleLabel->setFont(titleFont);
    header->addWidget(m_detailTitleLabel, 1);
    detailLayout->addLayout(header);
    auto* form = new QFormLayout;
    m_detailUserLabel = new VLElidingLabel(detail);
    m_detailUserLabel->setObjectName(QStringLiteral("profileUserLabel"));
    m_detailKeyLabel = new VLElidingLabel(detail);
    m_detailKeyLabel->setObjectName(QStringLiteral("profileKeyLabel"));
    m_detailGlobalLabel = new QLabel(tr("Used as the global Git identity"), detail);
    m_detailGlobalLabel->setObjectName(QStringLiteral("profileGlobalLabel"));
    m_detailWarningLabel = new QLabel(detail);
    m_detailWarningLabel->setObjectName(QStringLiteral("profileWarningLabel"));
    m_detailWarningLabel->setWordWrap(true);
    form->addRow(tr("User:"), m_detailUserLabel);
    form->addRow(tr("GPG Key:"), m_detailKeyLabel);
    form->addRow(QString(), m_detailGlobalLabel);
    form->addRow(QString(), m_detailWarningLabel);
    detailLayout->addLayout(form);
    auto* edit = new QPushButton(tr("Edit…"), detail);
    edit->setObjectName(QStringLiteral("editProfileButton"));
    connect(edit, &QPushButton::clicked, this, [this] { editUserProfile(selectedProfile()); });
    detailLayout->addWidget(edit, 0, Qt::AlignLeft);
    detailLayout->addStretch();
    m_detailView->addWidget(detail);
    layout->addWidget(m_detailView, 1);
    return view;
}

// Observers are created on the first appearance and reused later; viewWillDisappear only stops
// them. They are started before reload, and that reload picks up whatever changed while the pane
// was hidden and nothing was observed.
void VLUserPreferencesProfilesViewController::viewWillAppear()
{
    VLViewController::viewWillAppear();
    if (!m_gitConfigObserver)
        m_gitConfigObserver =
            std::make_unique<VLGitGlobalConfigObserver>([this](const Notification&) { reload(); });
    m_gitConfigObserver->startObserving();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_userProfilesToken = center.addObserver(QString::fromLatin1(VLGitUserProfilesDidUpdateNotification),
                                             nullptr, [this](const Notification&) { reload(); });
    if (!m_gpgKeyObserver)
        m_gpgKeyObserver = std::make_unique<VLGPGKeyObserver>([this](const Notification&) { reload(); });
    m_gpgKeyObserver->startObserving();
    reload();
    // Lets the arrow keys move through the profiles at once.
    m_tableView->setFocus();
}

void VLUserPreferencesProfilesViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    if (m_gitConfigObserver)
        m_gitConfigObserver->stopObserving();
    // Drops the token of this appearance; viewWillAppear takes a new one.
    m_userProfilesToken = {};
    if (m_gpgKeyObserver)
        m_gpgKeyObserver->stopObserving();
}

// True only if the user default is on, the profile's key is found and the two e-mails differ. The
// comparison is exact, so a difference in letter case alone counts. With the default off the keys
// are not fetched at all. A missing key gives false: showDetail reports that case in the key's own
// line.
bool VLUserPreferencesProfilesViewController::showsNonMatchingKeyWarning(const VLGitUserProfile& profile)
{
    if (!UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail)))
        return false;
    const auto key = keyOfProfile(profile);
    return key && key->email() != profile.email();
}

void VLUserPreferencesProfilesViewController::reload()
{
    // The observers' callbacks land here too, so their notifications must arrive on the main
    // thread.
    VL_ASSERT_MAIN_THREAD();
    const QString selected = m_selectedItemIdentifier;
    m_profiles = VLGitUserProfilesController::allGitUserProfiles();
    // Clearing and filling the list would emit itemSelectionChanged while rows and m_profiles are
    // out of step. Signals stay blocked until the end, and selectionDidChange is called once by
    // hand instead.
    const QSignalBlocker blocker(m_tableView);
    m_tableView->clear();
    // Falls back to the first row when the remembered profile is gone. With A, B, C and B
    // remembered, the loop ends on row 1; after B is deleted, A and C remain and row 0 is taken.
    // An empty list gives -1 and no selection.
    int selectedRow = m_profiles.isEmpty() ? -1 : 0;
    for (int row = 0; row < m_profiles.size(); ++row) {
        const VLGitUserProfile& profile = *m_profiles.at(row);
        auto* item = new QListWidgetItem(m_tableView);
        // The list takes a row's size from the item and not from the cell widget laid over it.
        item->setSizeHint(QSize(0, cellHeight));
        // The item itself has no text, as the cell draws it, so assistive tools get the title from
        // this role.
        item->setData(Qt::AccessibleTextRole, profile.title());
        // The list owns the cell from here on and deletes it with its item, as in the clear()
        // above.
        m_tableView->setItemWidget(item, makeCell(profile, showsNonMatchingKeyWarning(profile), m_tableView));
        if (profile.identifier() == selected)
            selectedRow = row;
    }
    if (selectedRow >= 0)
        m_tableView->setCurrentRow(selectedRow);
    selectionDidChange();
}

// Null when no row is selected. Callers test for it or pass it on to methods that do.
std::shared_ptr<VLGitUserProfile> VLUserPreferencesProfilesViewController::selectedProfile() const
{
    const QList<QListWidgetItem*> selected = m_tableView->selectedItems();
    return selected.isEmpty() ? nullptr : m_profiles.value(m_tableView->row(selected.first()));
}

void VLUserPreferencesProfilesViewController::selectionDidChange()
{
    // The cells lie over the list's selection colour: a selected row's texts take the colour made
    // for it. The e-mail is secondary, yet it reads (a disabled label's grey did not, least of all
    // on the selection).
    for (int row = 0; row < m_tableView->count(); ++row) {
        QListWidgetItem* item = m_tableView->item(row);
        const QWidget* cell = m_tableView->itemWidget(item);
        if (!cell)
            continue;
        const bool isSelected = item->isSelected();
        if (auto* title = cell->findChild<QLabel*>(QStringLiteral("titleLabel")))
            title->setForegroundRole(isSelected ? QPalette::HighlightedText : QPalette::WindowText);
        if (auto* subtitle = cell->findChild<QLabel*>(QStringLiteral("subtitleLabel")))
            subtitle->setForegroundRole(isSelected ? QPalette::HighlightedText : QPalette::PlaceholderText);
    }
    const auto profile = selectedProfile();
    // With nothing selected the old identifier is kept, so a later reload can select that profile
    // again if it comes back.
    if (profile)
        m_selectedItemIdentifier = profile->identifier();
    m_removeProfileButton->setEnabled(profile != nullptr);
    showDetail();
}

void VLUserPreferencesProfilesViewController::showDetail()
{
    const auto profile = selectedProfile();
    if (!profile) {
        m_detailView->setCurrentIndex(0);
        return;
    }
    m_detailView->setCurrentIndex(1);
    m_detailTitleLabel->setText(profile->title());
    // Both values go in with one arg() call: a “%2” inside the name stays as it is and is not
    // replaced by the e-mail.
    m_detailUserLabel->setText(QStringLiteral("%1 <%2>").arg(profile->name(), profile->email()));
    const auto key = keyOfProfile(*profile);
    const QString fingerprint = profile->gpgKeyFingerprint();
    QString keyText;
    // The order of the tests matters. An empty fingerprint also yields a null key, so it is
    // handled first. A key that was found is described in full; a fingerprint without a key is
    // shown by its SSH title if it is an SSH signing key, and otherwise shortened and marked as
    // not found.
    if (fingerprint.isEmpty())
        keyText = tr("No GPG Key");
    else if (key)
        keyText = VLGPGKeyViewHelper::singleLineDescriptionForKey(*key);
    else if (VLGPGKeyViewHelper::isSSHSigningKey(fingerprint))
        keyText = VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(fingerprint);
    else
        keyText = tr("%1 (not found)").arg(VLGPGKeyViewHelper::shortFingerprintFromFingerprint(fingerprint));
    m_detailKeyLabel->setText(keyText);
    m_detailGlobalLabel->setVisible(VLGitUserProfileViewHelper::profileRepresentsGlobalUser(*profile));
    const bool warns = showsNonMatchingKeyWarning(*profile);
    m_detailWarningLabel->setVisible(warns);
    // The warning is true only when keyOfProfile found a key for this profile, which is why key is
    // used here without a null test.
    if (warns)
        m_detailWarningLabel->setText(
            tr("The GPG key's email “%1” does not match the profile's email “%2”. Some "
               "services will not validate the signature if these emails are different.")
                .arg(key->email(), profile->email()));
    m_detailAvatarView->setAvatarName(profile->name());
    m_detailAvatarView->setGravatarEmailAddress(profile->email());
    m_detailAvatarView->update();
}

// The clicked row's profile, whether or not it is selected.
void VLUserPreferencesProfilesViewController::fillContextMenu(int clickedRow)
{
    // Also deletes the menu's actions of the last click, and their connections with them.
    m_contextMenu->clear();
    const auto profile = m_profiles.value(clickedRow);
    if (!profile)
        return;
    QAction* edit = m_contextMenu->addAction(tr("Edit “%1”…").arg(KDMenuItemTitle(profile->title())));
    edit->setObjectName(QStringLiteral("editUserProfile:"));
    // The lambda holds the profile itself and not its row, so the action still concerns the
    // clicked profile if a reload reorders the list while the menu is open.
    connect(edit, &QAction::triggered, this, [this, profile] { editUserProfile(profile); });
    QAction* remove = m_contextMenu->addAction(tr("Delete “%1”…").arg(KDMenuItemTitle(profile->title())));
    remove->setObjectName(QStringLiteral("removeUserProfile:"));
    connect(remove, &QAction::triggered, this, [this, profile] { removeUserProfile(profile); });
}

void VLUserPreferencesProfilesViewController::addUserProfile()
{
    // The list is not touched here, nor after an edit or a deletion: it changes when an observer
    // set up in viewWillAppear calls reload.
    VLGitUserProfilesController::sharedController().createGitUserProfile(window());
}

void VLUserPreferencesProfilesViewController::editUserProfile(
    const std::shared_ptr<VLGitUserProfile>& profile)
{
    // Null comes from an empty selection or a row without a profile, and is ignored.
    if (profile)
        VLGitUserProfilesController::sharedController().editGitUserProfile(profile, window());
}

void VLUserPreferencesProfilesViewController::removeUserProfile(
    const std::shared_ptr<VLGitUserProfile>& profile)
{
    // The remove button is disabled without a selection; this test also covers the other ways in.
    if (profile)
        VLGitUserProfilesController::sharedController().deleteGitUserProfile(profile, window());
}
