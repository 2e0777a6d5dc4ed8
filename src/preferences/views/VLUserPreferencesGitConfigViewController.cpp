/*
 * Shows and edits the global Git identity, the signing key and the compare tools. The m_gitConfig
 * members hold the identity and key as last read or accepted; the load methods fill them from the
 * global config, the update methods derive the controls from them, and updateGlobalConfigIfNeeded
 * writes back what differs. While the pane is visible, observers reload it when the config, the
 * profiles or the keys change. An edit in progress or one refused by validation has to survive
 * those reloads, and m_hasRefusedEdit remembers the latter. Slow work runs on queues and returns
 * to the main thread, where isAlive is asked first.
 */
#include "VLUserPreferencesGitConfigViewController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "OperationQueue.h"
#include "UserDefaults.h"
#include "VLAvatarImageButton.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLCompareToolPopUpButton.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGController.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyObserver.h"
#include "VLGitBinaryController.h"
#include "VLGitGPGConfig.h"
#include "VLGitGPGConfigInfo.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitGlobalConfigObserver.h"
#include "VLGitUser.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLGitUserProfileViewHelper.h"
#include "VLGitUserProfilesController.h"
#include "VLGitUserProfilesMenuController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLUserPreferencesDefaults.h"
#include "VLUserPreferencesWindowController.h"
#include "VLWindowObserver.h"
#include "ZODivConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Marks the "Create GPG Key…" item in the key pop-up. Key items carry no data under TagRole, so
// they read as 0 and cannot be taken for it.
constexpr int CreateKeyItemTag = 100;
constexpr int TagRole = Qt::UserRole + 1;

QString defaultsKey(const char* key)
{
    return QString::fromLatin1(key);
}

// Names and e-mails are compared as the user reads them: composed and decomposed forms are equal.
bool isEqualToUnicodeString(const QString& value, const QString& other)
{
    // An "é" may be one code point or an "e" followed by a combining accent. Form C turns both
    // into the same text, so a name that merely uses the other form counts as unchanged and is not
    // written.
    return value.normalized(QString::NormalizationForm_C) == other.normalized(QString::NormalizationForm_C);
}

// QComboBox has no call for disabling a single item; its default model, a QStandardItemModel,
// does. With another kind of model, or an index without an item, nothing happens.
void setItemEnabled(QComboBox* popUp, int index, bool enabled)
{
    if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model()))
        if (QStandardItem* item = model->item(index))
            item->setEnabled(enabled);
}

} // namespace

VLUserPreferencesGitConfigViewController::VLUserPreferencesGitConfigViewController(QObject* parent)
    : VLViewController(parent)
    , m_userProfilesMenuController(std::make_unique<VLGitUserProfilesMenuController>())
{
    setIdentifier(QStringLiteral("VLUserPreferencesGitConfigViewController"));
}

// Blocks still on the queues may hold a pointer to this pane, which is why the flag is set before
// either queue is ended.
VLUserPreferencesGitConfigViewController::~VLUserPreferencesGitConfigViewController()
{
    // The queues end first, while every member is still there; no answer is taken from then on.
    m_isBeingDestroyed = true;
    m_probeQueue.reset();
    m_compareToolQueue.reset();
}

// The null test alone is not enough. A QPointer to a QObject is cleared in the base class
// destructor, so it still points here while this class is being torn down; the flag covers that
// time.
bool VLUserPreferencesGitConfigViewController::isAlive(
    const QPointer<VLUserPreferencesGitConfigViewController>& self)
{
    return self && !self->m_isBeingDestroyed;
}

QString VLUserPreferencesGitConfigViewController::errorText() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // pane is not on screen, and the error text would then seem to be gone.
    return m_errorLabel && !m_errorLabel->isHidden() ? m_errorLabel->text() : QString();
}

QWidget* VLUserPreferencesGitConfigViewController::loadView()
{
    // The view is made without a parent and returned to the caller. The controls get the view as
    // their parent, so they are destroyed together with it.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("gitConfigPane"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 20, 40, 20);

    auto* identityRow = new QHBoxLayout;
    m_gravatarImageButton = new VLAvatarImageButton(view);
    m_gravatarImageButton->setObjectName(QStringLiteral("gravatarImageButton"));
    m_gravatarImageButton->setFixedSize(64, 64);
    m_gravatarImageButton->setToolTip(tr("User Profiles"));
    m_gravatarImageButton->setAccessibleName(m_gravatarImageButton->toolTip());
    m_userProfilesMenu = new QMenu(m_gravatarImageButton);
    m_userProfilesMenu->setObjectName(QStringLiteral("userProfilesMenu"));
    m_gravatarImageButton->setMenu(m_userProfilesMenu);
    identityRow->addWidget(m_gravatarImageButton, 0, Qt::AlignTop);
    auto* identityForm = new QFormLayout;
    m_gitGlobalUsernameTextField = new QLineEdit(view);
    m_gitGlobalUsernameTextField->setObjectName(QStringLiteral("gitGlobalUsernameTextField"));
    m_gitGlobalEmailTextField = new QLineEdit(view);
    m_gitGlobalEmailTextField->setObjectName(QStringLiteral("gitGlobalEmailTextField"));
    identityForm->addRow(tr("Name:"), m_gitGlobalUsernameTextField);
    identityForm->addRow(tr("Email:"), m_gitGlobalEmailTextField);
    m_errorLabel = new QLabel(view);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #d03030;"));
    m_errorLabel->hide();
    identityForm->addRow(QString(), m_errorLabel);
    identityRow->addLayout(identityForm, 1);
    layout->addLayout(identityRow);
    // editingFinished comes when Return is pressed or the field loses the focus, and not for each
    // keystroke, so a half-typed name is not written. The data() calls turn the guarded pointers
    // into plain ones of the type the loop names.
    for (QLineEdit* field : {m_gitGlobalUsernameTextField.data(), m_gitGlobalEmailTextField.data()})
        connect(field, &QLineEdit::editingFinished, this,
                &VLUserPreferencesGitConfigViewController::controlTextDidEndEditing);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto note = [view](const char* name) {
        auto* label = new QLabel(view);
        label->setObjectName(QString::fromLatin1(name));
        // Secondary but readable: a disabled label's grey all but vanishes on the window.
        label->setForegroundRole(QPalette::PlaceholderText);
        return label;
    };
    m_gitBinariesPopUp = new QComboBox(view);
    m_gitBinariesPopUp->setObjectName(QStringLiteral("gitBinariesPopUp"));
    // activated comes from a pick by the user, so filling the pop-up from code does not choose an
    // executable.
    connect(m_gitBinariesPopUp, &QComboBox::activated, this,
            &VLUserPreferencesGitConfigViewController::selectGitBinary);
    form->addRow(tr("Git:"), m_gitBinariesPopUp);
    m_minimumRequiredGitVersionLabel = note("minimumRequiredGitVersionLabel");
    form->addRow(QString(), m_minimumRequiredGitVersionLabel);
    auto* gpgRow = new QHBoxLayout;
    m_gpgBinariesPopUp = new QComboBox(view);
    m_gpgBinariesPopUp->setObjectName(QStringLiteral("gpgBinariesPopUp"));
    connect(m_gpgBinariesPopUp, &QComboBox::activated, this,
            &VLUserPreferencesGitConfigViewController::selectGPGBinary);
    m_gpgInstallationWarningButton = new QPushButton(view);
    m_gpgInstallationWarningButton->setObjectName(QStringLiteral("gpgInstallationWarningButton"));
    m_gpgInstallationWarningButton->setIcon(view->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_gpgInstallationWarningButton->setText(tr("GPG cannot be used"));
    m_gpgInstallationWarningButton->setFlat(true);
    // The warning stays hidden until a check has answered with an error.
    m_gpgInstallationWarningButton->hide();
    connect(m_gpgInstallationWarningButton, &QPushButton::clicked, this,
            &VLUserPreferencesGitConfigViewController::showGPGInstallationValidationError);
    gpgRow->addWidget(m_gpgBinariesPopUp, 1);
    gpgRow->addWidget(m_gpgInstallationWarningButton);
    form->addRow(tr("GPG:"), gpgRow);
    m_minimumRequiredGPGVersionLabel = note("minimumRequiredGPGVersionLabel");
    form->addRow(QString(), m_minimumRequiredGPGVersionLabel);
    m_gpgKeySelectionPopUp = new QComboBox(view);
    m_gpgKeySelectionPopUp->setObjectName(QStringLiteral("gpgKeySelectionPopUp"));
    connect(m_gpgKeySelectionPopUp, &QComboBox::activated, this,
            &VLUserPreferencesGitConfigViewController::selectGPGKey);
    form->addRow(tr("GPG Key:"), m_gpgKeySelectionPopUp);
    m_gpgSigningEnabledButton = new QCheckBox(tr("Sign commits with this key"), view);
    m_gpgSigningEnabledButton->setObjectName(QStringLiteral("gpgSigningEnabledButton"));
    // clicked is used instead of toggled because setChecked does not emit it. loadGPGConfigValues
    // can therefore set the box from the config without starting a write.
    connect(m_gpgSigningEnabledButton, &QCheckBox::clicked, this,
            &VLUserPreferencesGitConfigViewController::toggleSetGPGSigningEnabled);
    form->addRow(QString(), m_gpgSigningEnabledButton);
    auto* checkRow = new QHBoxLayout;
    m_keyEmailCheckButton =
        new QCheckBox(tr("Ensure the GPG key's email matches the Git user's email"), view);
    m_keyEmailCheckButton->setObjectName(QStringLiteral("keyEmailCheckButton"));
    connect(m_keyEmailCheckButton, &QCheckBox::clicked, this,
            &VLUserPreferencesGitConfigViewController::toggleEnsureKeyEmailMatchesCommitterEmail);
    m_keyEmailWarningButton = new QPushButton(view);
    m_keyEmailWarningButton->setObjectName(QStringLiteral("keyEmailWarningButton"));
    m_keyEmailWarningButton->setIcon(view->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_keyEmailWarningButton->setText(tr("Email does not match"));
    m_keyEmailWarningButton->setFlat(true);
    m_keyEmailWarningButton->hide();
    connect(m_keyEmailWarningButton, &QPushButton::clicked, this,
            &VLUserPreferencesGitConfigViewController::showGPGKeyEmailDoesNotMatchGitUserEmailAlert);
    checkRow->addWidget(m_keyEmailCheckButton);
    checkRow->addWidget(m_keyEmailWarningButton);
    checkRow->addStretch();
    form->addRow(QString(), checkRow);

    // A tool is stored as soon as it is picked.
    m_diffToolPopUp = new VLCompareToolPopUpButton(VLCompareToolPopUpButton::Kind::DiffTool, view);
    m_diffToolPopUp->setObjectName(QStringLiteral("diffToolPopUp"));
    // The pop-up is its own receiver: it stores the tool itself, and this controller takes no part
    // in the write.
    connect(m_diffToolPopUp, &QComboBox::activated, m_diffToolPopUp, &VLCompareToolPopUpButton::storeSelectedTool);
    form->addRow(tr("Diff Tool:"), m_diffToolPopUp);
    m_mergeToolPopUp = new VLCompareToolPopUpButton(VLCompareToolPopUpButton::Kind::MergeTool, view);
    m_mergeToolPopUp->setObjectName(QStringLiteral("mergeToolPopUp"));
    connect(m_mergeToolPopUp, &QComboBox::activated, m_mergeToolPopUp,
            &VLCompareToolPopUpButton::storeSelectedTool);
    form->addRow(tr("Merge Tool:"), m_mergeToolPopUp);
    m_keepBackupButton = new QCheckBox(tr("Keep backup files of merge conflicts (*.orig)"), view);
    m_keepBackupButton->setObjectName(QStringLiteral("keepBackupButton"));
    connect(m_keepBackupButton, &QCheckBox::clicked, this,
            &VLUserPreferencesGitConfigViewController::keepBackupCheckboxDidChange);
    form->addRow(QString(), m_keepBackupButton);
    layout->addStretch();
    return view;
}

void VLUserPreferencesGitConfigViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // The menu exists only after loadView, so it is handed over here, although its controller was
    // already made in the constructor.
    m_userProfilesMenuController->setMenu(m_userProfilesMenu);
    m_userProfilesMenuController->didChooseProfile =
        [this](const std::shared_ptr<VLGitUserProfile>& profile) { updateUserWithSelectedProfile(profile); };
    m_userProfilesMenuController->didChooseAddProfile = [this](const VLGitUserProfileDescription&) {
        addUserProfileWithDescription();
    };
    m_userProfilesMenuController->didChooseManageProfiles = [] {
        VLUserPreferencesWindowController::shared().showUserProfilesTab();
    };
    // Searches and the config reload started here finish later. The plain loads below fill the
    // controls from what is known now, and the callbacks refresh them.
    reloadGitBinaries();
    reloadGPGBinaries();
    configureMinimumRequiredVersionTexts();
    loadGitConfig();
    loadCompareTools();
    loadUserProfiles();
    loadGPGKeys();
    loadGitUserInfo();
    loadGPGConfigValues();
    validateGPGKeyEmailMatchesGitUserEmail();
    updateUserProfilesMenu();
    // This comes last because it needs the keys from loadGPGKeys, the identity from
    // loadGitUserInfo and the chosen key from loadGPGConfigValues.
    updateKeySelectionObjects();
}

void VLUserPreferencesGitConfigViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // An answer from an earlier appearance may be out of date, so the warning goes until the check
    // started by the reload below reports again.
    m_gpgInstallationWarningButton->hide();
    // The observers start before the reloads, so that notifications sent as a result of them are
    // already heard.
    startObservers();
    // Finding the executables finds the default gpg too, whose arrival reloads the key records.
    reloadGitBinaries();
    reloadGPGBinaries();
    loadGitConfig();
    loadCompareTools();
    loadUserProfiles();
    loadGPGKeys();
    // An identity refused as the pane went (Escape or another window right after typing a name
    // without an e-mail address) comes back as typed, beside the reason it was not written.
    if (!m_hasRefusedEdit)
        loadGitUserInfo();
    loadGPGConfigValues();
    validateGPGKeyEmailMatchesGitUserEmail();
    updateUserProfilesMenu();
    updateKeySelectionObjects();
}

void VLUserPreferencesGitConfigViewController::viewWillDisappear()
{
    // Notifications stop being followed while the pane is not shown; viewDidAppear makes up for
    // what was missed by loading everything again.
    stopObservers();
    VLViewController::viewWillDisappear();
}

void VLUserPreferencesGitConfigViewController::startObservers()
{
    // These are the two keys that userDefaultsDidChangeKey acts on. The directory setting it
    // writes itself is not among them, so that write does not call it again.
    userDefaultsObserver().setKeys({defaultsKey(VLUserDefaultsKeepBackupFilesForMergeConflicts),
                                    defaultsKey(VLUserDefaultsDiffToolIdentifier)});
    userDefaultsObserver().startObserving();
    // The observer is made once and kept. A later appearance just starts it again, as
    // stopObservers stops it without destroying it.
    if (!m_gitConfigObserver)
        m_gitConfigObserver = std::make_unique<VLGitGlobalConfigObserver>([this](const Notification&) {
            loadGitConfig();
            loadUserProfiles();
            loadGPGKeys();
        });
    m_gitConfigObserver->startObserving();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The token stands for the registration. stopObservers assigns an empty one to give it up, and
    // the next appearance registers anew.
    m_userProfilesToken = center.addObserver(defaultsKey(VLGitUserProfilesDidUpdateNotification), nullptr,
                                             [this](const Notification&) {
                                                 loadGitConfig();
                                                 loadUserProfiles();
                                                 loadGPGKeys();
                                                 updateUserProfilesMenu();
                                                 updateKeySelectionObjects();
                                             });
    if (!m_gpgKeyObserver)
        m_gpgKeyObserver = std::make_unique<VLGPGKeyObserver>([this](const Notification&) {
            loadGitConfig();
            loadGPGKeys();
            updateKeySelectionObjects();
        });
    m_gpgKeyObserver->startObserving();
    m_gpgDefaultBinaryToken = center.addObserver(defaultsKey(VLGPGDefaultBinaryDidUpdateNotification),
                                                 nullptr, [this](const Notification&) {
                                                     // A new default gpg may mean other keys, so the keys
                                                     // are read before the pop-up is rebuilt. Going
                                                     // straight to controllerDidLoadGPGBinaries uses the
                                                     // list already found; loadGPGBinaries would search
                                                     // for the default once more.
                                                     loadGPGKeys();
                                                     controllerDidLoadGPGBinaries();
                                                 });
    m_gpgBinariesToken = center.addObserver(defaultsKey(VLGPGBinariesDidUpdateNotification), nullptr,
                                            [this](const Notification&) { controllerDidLoadGPGBinaries(); });
    // There may be no window observer, in which case windowDidBecomeMain and windowWillClose are
    // not brought about from here.
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
}

void VLUserPreferencesGitConfigViewController::stopObservers()
{
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    userDefaultsObserver().stopObserving();
    if (m_gitConfigObserver)
        m_gitConfigObserver->stopObserving();
    // Assigning an empty token ends the observation made in startObservers.
    m_userProfilesToken = {};
    if (m_gpgKeyObserver)
        m_gpgKeyObserver->stopObserving();
    m_gpgDefaultBinaryToken = {};
    m_gpgBinariesToken = {};
}

// The user may have changed keys, tools or executables elsewhere while another window was in
// front, so nearly everything is read again. A refused identity stays in the fields, as it does
// when the pane appears.
void VLUserPreferencesGitConfigViewController::windowDidBecomeMain(const Notification&)
{
    reloadGitBinaries();
    reloadGPGBinaries();
    if (!m_hasRefusedEdit)
        loadGitUserInfo();
    loadCompareTools();
    loadUserProfiles();
    loadGPGKeys();
    loadGPGConfigValues();
    updateUserProfilesMenu();
    updateKeySelectionObjects();
}

void VLUserPreferencesGitConfigViewController::windowWillClose(const Notification&)
{
    // A field that still has the focus may not have reported the end of its edit, so the text is
    // taken here before the window goes.
    updateGlobalConfigIfNeeded();
}

// Takes the stored identity into the members and puts it into both fields, replacing whatever was
// typed there. Callers that must keep an edit therefore test for one first. Without a global user
// both become empty.
void VLUserPreferencesGitConfigViewController::loadGitUserInfo()
{
    const auto user = VLGitUser::globalUser();
    m_gitConfigUsername = user ? user->name() : QString();
    m_gitConfigEmail = user ? user->email() : QString();
    m_gitGlobalUsernameTextField->setText(m_gitConfigUsername);
    m_gitGlobalEmailTextField->setText(m_gitConfigEmail);
    updateGravatarImageView();
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::updateGravatarImageView()
{
    // The picture follows the accepted identity and not the field text, so it does not change with
    // each letter typed.
    m_gravatarImageButton->setAvatarName(m_gitConfigUsername);
    m_gravatarImageButton->setGravatarEmailAddress(m_gitConfigEmail);
    m_gravatarImageButton->update();
}

void VLUserPreferencesGitConfigViewController::loadGPGConfigValues()
{
    const auto user = VLGitUser::globalUser();
    const auto config = VLGitGPGConfig::globalConfig();
    m_gitConfigGPGKey = user ? user->gpgKeyFingerprint() : QString();
    // Without a readable config, signing counts as off.
    m_gpgSigningEnabled = config && config->isSigningEnabled();
    m_ensureKeyEmailMatchesCommitterEmail =
        userDefaults().boolForKey(defaultsKey(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail));
    m_isUpdatingControls = true;
    m_gpgSigningEnabledButton->setChecked(m_gpgSigningEnabled);
    m_keyEmailCheckButton->setChecked(m_ensureKeyEmailMatchesCommitterEmail);
    m_keepBackupButton->setChecked(
        userDefaults().boolForKey(defaultsKey(VLUserDefaultsKeepBackupFilesForMergeConflicts)));
    m_isUpdatingControls = false;
    // The enabled states depend on the key and on the boxes just set, so they are worked out last.
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::loadGitConfig()
{
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
        [self](const ErrorPtr& error) {
            // The completion moves to the main queue before it touches the pane, and tests isAlive
            // after the move, because the pane may be destroyed while the block waits.
            MainQueue::async([self, error] {
                if (isAlive(self))
                    self->controllerDidReloadGlobalConfig(error);
            });
        });
}

void VLUserPreferencesGitConfigViewController::controllerDidReloadGlobalConfig(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // A file git cannot parse leaves the fields as last read; without a word the next edit failed
    // for no reason the user could see.
    if (error) {
        showError(error);
        // The flag is set after showError, which clears it. In the other order the pane would
        // forget that the line shows a read error, and a later good read would not take it away.
        m_showsReadError = true;
    } else if (m_showsReadError) {
        // Just a read error is withdrawn by a good read. A refused edit or a failed write keeps
        // its line, since reading the file again says nothing about those.
        m_showsReadError = false;
        m_errorLabel->hide();
    }
    // An edit in progress stays as typed: the reload must not undo the user's keystrokes. A field
    // that merely holds the focus shows what is stored, or leaving it would write the old value back.
    const auto isEdited = [](const QLineEdit* field, const QString& loaded) {
        return field->hasFocus() && field->text() != loaded;
    };
    // If "Ann" is stored and the focused field says "Anna", the field is being edited and stays.
    // If it says "Ann", it may be refreshed. A refused edit counts even when neither field has the
    // focus.
    const bool isEditing = isEdited(m_gitGlobalUsernameTextField, m_gitConfigUsername) ||
                           isEdited(m_gitGlobalEmailTextField, m_gitConfigEmail) || m_hasRefusedEdit;
    if (!isEditing)
        loadGitUserInfo();
    // The key and the switches are taken from the config even during an edit of the name or
    // e-mail, as they are not typed text.
    loadGPGConfigValues();
    // The executable git signs with follows "gpg.program" as just read.
    loadGPGBinaries();
    updateUserProfilesMenu();
    updateKeySelectionObjects();
    updateGravatarImageView();
}

void VLUserPreferencesGitConfigViewController::loadUserProfiles()
{
    // The selection is cleared first, so that no profile is marked when none matches the global
    // user. If several match, the last one in the list is taken.
    m_selectedUserProfile = nullptr;
    m_userProfiles = VLGitUserProfilesController::allGitUserProfiles();
    for (const auto& profile : m_userProfiles)
        if (VLGitUserProfileViewHelper::profileRepresentsGlobalUser(*profile))
            m_selectedUserProfile = profile;
}

void VLUserPreferencesGitConfigViewController::updateUserProfilesMenu()
{
    const auto user = VLGitUser::globalUser();
    m_userProfilesMenuController->setUserProfiles(m_userProfiles);
    // The description is that of the identity now in the config and not of a saved profile, hence
    // its empty title. Without a global user an empty description is passed.
    m_userProfilesMenuController->setUserProfileDescription(
        user ? VLGitUserProfileDescription{QString(), user->name(), user->email(), user->gpgKeyFingerprint()}
             : VLGitUserProfileDescription{});
    // This may be null, which means that the present identity belongs to none of the profiles.
    m_userProfilesMenuController->setActiveProfile(m_selectedUserProfile);
    m_userProfilesMenuController->reload();
}

void VLUserPreferencesGitConfigViewController::updateUserWithSelectedProfile(
    const std::shared_ptr<VLGitUserProfile>& profile)
{
    VLGitUserProfilesController::sharedController().activateGitUserProfile(profile, nullptr, window());
}

void VLUserPreferencesGitConfigViewController::addUserProfileWithDescription()
{
    // The new profile starts from the identity and key the pane holds as accepted, not from text
    // still being typed into the fields.
    VLGitUserProfilesController::sharedController().addGitUserProfileWithDescription(
        {tr("New Profile"), m_gitConfigUsername, m_gitConfigEmail, m_gitConfigGPGKey}, window());
    updateUserProfilesMenu();
}

// The signal also comes when a field is left unchanged. That costs no write, because the method
// called here compares with the stored values first.
void VLUserPreferencesGitConfigViewController::controlTextDidEndEditing()
{
    updateGlobalConfigIfNeeded();
}

// Compares the fields, the key and the signing switch with the global config and writes just the
// groups that differ. It serves the end of an edit, the choice of a key and the closing of the
// window, so it must do nothing harmful when called with nothing changed.
void VLUserPreferencesGitConfigViewController::updateGlobalConfigIfNeeded()
{
    const auto user = VLGitUser::globalUser();
    const auto config = VLGitGPGConfig::globalConfig();
    // With no user or config to compare with, it cannot be told what has changed, so nothing is
    // written.
    if (!user || !config)
        return;
    const QString name = m_gitGlobalUsernameTextField->text();
    const QString email = m_gitGlobalEmailTextField->text();
    const bool identityChanged =
        !isEqualToUnicodeString(name, user->name()) || !isEqualToUnicodeString(email, user->email());
    // A fingerprint is hexadecimal, so "ab12" and "AB12" name the same key and must not cause a
    // write.
    const bool keyChanged = m_gitConfigGPGKey.toLower() != user->gpgKeyFingerprint().toLower();
    const bool signingChanged = m_gpgSigningEnabled != config->isSigningEnabled();
    if (identityChanged) {
        ErrorPtr error;
        // A refused identity ends the whole update: the members keep the last accepted name and
        // e-mail, and no key or signing change is written either. The flag then keeps later
        // reloads from replacing the typed text.
        if (!VLGitUserProfileManager::validateIdentity(name, email, &error)) {
            m_hasRefusedEdit = true;
            showError(error);
            return;
        }
    }
    // What the last write or read said stays until something else is written: leaving a field as
    // it was took the line away, which moved the controls below it from under the click that
    // left the field. A refused edit typed back as stored has nothing left to mend.
    if (identityChanged || keyChanged || signingChanged || m_hasRefusedEdit)
        m_errorLabel->hide();
    m_hasRefusedEdit = false;
    // The members take the new values before the write is answered. A reload that follows finds
    // the fields equal to them and does not mistake the accepted text for an edit in progress. If
    // the write fails, showWriteError reads the stored values back.
    m_gitConfigUsername = name;
    m_gitConfigEmail = email;
    // The key goes along only when it has changed; otherwise nullopt is passed. An empty key is
    // something else: it is what the "no key" choice sends.
    if (identityChanged || keyChanged)
        VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
            VLGitUserInfo(name, email, keyChanged ? std::optional<QString>(m_gitConfigGPGKey) : std::nullopt),
            writeErrorHandler());
    // The info object carries the program path as well as the switch, so the configured path is
    // passed on with it unchanged.
    if (signingChanged)
        VLGitGlobalConfigManager::sharedManager().updateGlobalGPGConfigValuesWithGPGConfigInfo(
            VLGitGPGConfigInfo(m_gpgSigningEnabled, config->programPath()), writeErrorHandler());
    if (identityChanged)
        updateGravatarImageView();
    // The e-mail and the key decide whether the mismatch warning shows, and the name and e-mail
    // decide whether a key can be chosen.
    if (identityChanged || keyChanged) {
        validateGPGKeyEmailMatchesGitUserEmail();
        updateEnablingStates();
    }
}

// Makes the callback shared by the config writes. A null error means success and changes nothing;
// the pane may be gone when the answer comes, so it is tested first.
std::function<void(const ErrorPtr&)> VLUserPreferencesGitConfigViewController::writeErrorHandler()
{
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    return [self](const ErrorPtr& error) {
        if (isAlive(self) && error)
            self->showWriteError(error);
    };
}

// Shows the reason of the failure, or the general description when there is no reason. The error
// must not be null, as it is read without a test.
void VLUserPreferencesGitConfigViewController::showError(const ErrorPtr& error)
{
    // The line now belongs to this error, so a good read must not hide it. The caller that reports
    // a read error sets the flag again afterwards.
    m_showsReadError = false;
    const QString reason = error->localizedFailureReason();
    m_errorLabel->setText(reason.isEmpty() ? error->localizedDescription() : reason);
    m_errorLabel->show();
}

// Unlike a refused edit, which stays in the fields to be mended, a failed write shows what is
// stored.
void VLUserPreferencesGitConfigViewController::showWriteError(const ErrorPtr& error)
{
    showError(error);
    // The accepted values were put into the members before the write, so all of them are read
    // back, and the key pop-up follows to show the key that is really configured.
    loadGitUserInfo();
    loadGPGConfigValues();
    updateKeySelectionObjects();
}

void VLUserPreferencesGitConfigViewController::toggleSetGPGSigningEnabled()
{
    m_gpgSigningEnabled = m_gpgSigningEnabledButton->isChecked();
    // The switch writes itself alone: a key chosen in a terminal that the pane has not read back
    // yet would be overwritten with the one shown.
    const auto config = VLGitGPGConfig::globalConfig();
    // Comparing with the config first avoids a write when it already has this state. The program
    // path is passed on unchanged, as the info object holds both.
    if (config && m_gpgSigningEnabled != config->isSigningEnabled())
        VLGitGlobalConfigManager::sharedManager().updateGlobalGPGConfigValuesWithGPGConfigInfo(
            VLGitGPGConfigInfo(m_gpgSigningEnabled, config->programPath()), writeErrorHandler());
    // The new state of the box itself decides whether it stays enabled, so the states are worked
    // out again.
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::toggleEnsureKeyEmailMatchesCommitterEmail()
{
    m_ensureKeyEmailMatchesCommitterEmail = m_keyEmailCheckButton->isChecked();
    const QString key = defaultsKey(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail);
    // The value is written only when it differs, so a click that ends at the stored state causes
    // no change notification of its own.
    if (userDefaults().boolForKey(key) != m_ensureKeyEmailMatchesCommitterEmail)
        userDefaults().setValue(key, m_ensureKeyEmailMatchesCommitterEmail);
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::updateEnablingStates()
{
    // A signing key belongs to an identity, so it can be chosen only once both name and e-mail are
    // set.
    const bool canSelectKey = !m_gitConfigUsername.isEmpty() && !m_gitConfigEmail.isEmpty();
    m_gpgKeySelectionPopUp->setEnabled(canSelectKey);
    // Signing needs the executable git signs with ("gpg.program", else gpg on PATH), and a key gpg
    // signs with: with an expired, revoked or certify-only one each commit would fail. Signing
    // turned on before can still be turned off.
    const bool keyCannotSign =
        VLGPGKeyManager::sharedManager().unusableKeyForSigningKey(m_gitConfigGPGKey).has_value();
    // Take an expired key with signing on: the box is checked and stays enabled, so it can be
    // cleared. Clearing it runs this method again, and the box is then disabled until another key
    // is chosen. Without a default gpg it is disabled in either state.
    m_gpgSigningEnabledButton->setEnabled(VLGPGBinaryManager::sharedManager().defaultGPGBinary() != nullptr &&
                                          (!keyCannotSign || m_gpgSigningEnabledButton->isChecked()));
    m_gpgSigningEnabledButton->setToolTip(
        keyCannotSign ? tr("gpg does not sign with this key: choose another one to sign commits.")
                      : QString());
    // The warning needs both parts: the user asked for the check, and the last comparison found
    // different addresses.
    m_keyEmailWarningButton->setVisible(m_ensureKeyEmailMatchesCommitterEmail &&
                                        !m_keyEmailMatchesCommitterEmail);
}

void VLUserPreferencesGitConfigViewController::loadGPGKeys()
{
    const auto context = ManagedObjectContext::mainContext();
    // A missing context and a failed fetch end the same way, with an empty list of keys, so the
    // pane goes on working without any.
    const auto keys =
        context ? VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr) : std::nullopt;
    m_gpgKeys = keys.value_or(QList<std::shared_ptr<VLGPGKey>>());
}

// Rebuilds the key pop-up from the item controller. The keys and the fingerprint have to be set
// before its reload, which makes the items from them.
void VLUserPreferencesGitConfigViewController::updateKeySelectionObjects()
{
    m_keySelectionItemController.setGpgKeys(m_gpgKeys);
    m_keySelectionItemController.setSelectedKeyFingerprint(m_gitConfigGPGKey);
    m_keySelectionItemController.reload();
    m_isUpdatingControls = true;
    m_gpgKeySelectionPopUp->clear();
    // The items come first and in the controller's order, because selectGPGKey uses the pop-up's
    // index directly as an index into that list. Nothing may be inserted before them.
    for (const VLGPGKeySelectionItem& item : m_keySelectionItemController.items())
        m_gpgKeySelectionPopUp->addItem(item.title);
    m_gpgKeySelectionPopUp->insertSeparator(m_gpgKeySelectionPopUp->count());
    m_gpgKeySelectionPopUp->addItem(tr("Create GPG Key…"));
    const int createIndex = m_gpgKeySelectionPopUp->count() - 1;
    m_gpgKeySelectionPopUp->setItemData(createIndex, CreateKeyItemTag, TagRole);
    // One key with the present e-mail is enough to disable "Create GPG Key…". The addresses are
    // compared exactly, so a difference in case counts as a different address.
    bool hasKeyForEmail = false;
    for (const auto& key : m_gpgKeys)
        hasKeyForEmail |= key->email() == m_gitConfigEmail;
    setItemEnabled(m_gpgKeySelectionPopUp, createIndex,
                   !m_gitConfigUsername.isEmpty() && !m_gitConfigEmail.isEmpty() && !hasKeyForEmail &&
                       VLGPGBinaryManager::sharedManager().defaultGPGBinary() != nullptr);
    m_gpgKeySelectionPopUp->setCurrentIndex(m_keySelectionItemController.selectedItemIndex());
    m_isUpdatingControls = false;
    // The rebuild can follow a change of key or identity, so the mismatch is worked out again for
    // what the pop-up now shows.
    validateGPGKeyEmailMatchesGitUserEmail();
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::selectGPGKey(int index)
{
    if (m_isUpdatingControls)
        return;
    // The command is known by its tag and not by its place, which moves with the number of keys:
    // with three items they are 0 to 2, the separator is 3 and the command is 4.
    if (m_gpgKeySelectionPopUp->itemData(index, TagRole).toInt() == CreateKeyItemTag) {
        createGPGKey();
        return;
    }
    const QList<VLGPGKeySelectionItem>& items = m_keySelectionItemController.items();
    // Past the command, an index beyond the items can only be the separator or no item at all.
    if (index < 0 || index >= items.size())
        return;
    const VLGPGKeySelectionItem& item = items.at(index);
    switch (item.kind) {
    case VLGPGKeySelectionItem::Kind::Key:
        // The configured key itself, in whatever form it was written, needs no write.
        if (!item.key->matchesSigningKey(m_gitConfigGPGKey))
            m_gitConfigGPGKey = item.key->fingerprint();
        break;
    // The entry for an invalid key offers nothing to configure, so picking it leaves the config
    // alone.
    case VLGPGKeySelectionItem::Kind::InvalidGPGKey:
        return;
    case VLGPGKeySelectionItem::Kind::NoGPGKey:
        // Clearing the member makes it differ from a stored key, and the update below then sends
        // an empty key instead of leaving the key out.
        m_gitConfigGPGKey.clear();
        break;
    }
    // The choice is written together with any identity edit that is still pending in the fields.
    // When the key is the configured one, the comparison there finds no key change.
    updateGlobalConfigIfNeeded();
}

void VLUserPreferencesGitConfigViewController::createGPGKey()
{
    // The command is not a key, so the pop-up returns to the item that was selected before. A key
    // that is created later reaches the list through the key observer.
    const int remembered = m_keySelectionItemController.selectedItemIndex();
    VLGPGController::sharedController().createGlobalGPGKeyWithUsername(m_gitConfigUsername, m_gitConfigEmail,
                                                                       window());
    m_gpgKeySelectionPopUp->setCurrentIndex(remembered);
}

// Sets up the item controller itself instead of relying on the pop-up, so it gives the right
// answer even before updateKeySelectionObjects has run.
void VLUserPreferencesGitConfigViewController::validateGPGKeyEmailMatchesGitUserEmail()
{
    m_keySelectionItemController.setGpgKeys(m_gpgKeys);
    m_keySelectionItemController.setSelectedKeyFingerprint(m_gitConfigGPGKey);
    m_keySelectionItemController.reload();
    const auto key = m_keySelectionItemController.selectedGPGKey();
    // With no key selected there is nothing that could differ, so that counts as a match and no
    // warning shows.
    m_keyEmailMatchesCommitterEmail = !key || key->email() == m_gitConfigEmail;
    updateEnablingStates();
}

void VLUserPreferencesGitConfigViewController::showGPGKeyEmailDoesNotMatchGitUserEmailAlert()
{
    const auto key = m_keySelectionItemController.selectedGPGKey();
    auto* alert =
        new QMessageBox(QMessageBox::Warning, tr("GPG Key Email Does not Match Git User Email"),
                        tr("GPG Key Email Does not Match Git User Email"), QMessageBox::Ok, window());
    alert->setObjectName(QStringLiteral("keyEmailMismatchAlert"));
    // The selected key may have gone since the warning appeared; its address is then shown as
    // empty.
    alert->setInformativeText(tr("The GPG key's email “%1” does not match the Git user's email “%2”. Some "
                                 "services will not validate the signature if these emails are different.")
                                  .arg(key ? key->email() : QString(), m_gitConfigEmail));
    // The alert deletes itself when it closes, so no member has to keep it.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    KDBeginSheet(alert, window(), nullptr);
}

// The pop-ups are filled twice: at once with the tools already known, so that they are not empty,
// and again when the configurations have been read in the background.
void VLUserPreferencesGitConfigViewController::loadCompareTools()
{
    m_diffToolPopUp->reloadTools();
    m_mergeToolPopUp->reloadTools();
    // Compare tools have a queue of their own, so they do not wait behind the version probes of
    // the Git and GPG executables.
    if (!m_compareToolQueue)
        m_compareToolQueue = OperationQueue::serialQueue(QStringLiteral("VLUserPreferencesCompareToolQueue"));
    const QPointer<VLUserPreferencesGitConfigViewController> self(this);
    m_compareToolQueue->performBlock([self] {
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
        VLCompareToolLoader::sharedInstance().reloadCompareToolsOfGitConfiguration(
            ZODivConfig::globalConfig());
        MainQueue::async([self] {
            // The pop-ups belong to the view, so the pane must still be alive when the block
            // reaches the main thread.
            if (!isAlive(self))
                return;
            VL_ASSERT_MAIN_THREAD();
            self->m_diffToolPopUp->reloadTools();
            self->m_mergeToolPopUp->reloadTools();
        });
    });
}

void VLUserPreferencesGitConfigViewController::keepBackupCheckboxDidChange()
{
    // Just the user default is set here. The write to the Git config follows from
    // userDefaultsDidChangeKey, which sees the change through the observer started in
    // startObservers.
    userDefaults().setValue(defaultsKey(VLUserDefaultsKeepBackupFilesForMergeConflicts),
                            m_keepBackupButton->isChecked());
}

void VLUserPreferencesGitConfigViewController::userDefaultsDidChangeKey(const QString& key,
                                                                        const QVariantMap&)
{
    // Carries a changed default over to the Git config, whoever changed it. A failed write shows
    // in the pane through the same handler as the identity writes.
    if (key == defaultsKey(VLUserDefaultsKeepBackupFilesForMergeConflicts)) {
        VLGitGlobalConfigManager::sharedManager().setKeepMergeToolBackupFiles(userDefaults().boolForKey(key),
                                                                              writeErrorHandler());
    } else if (key == defaultsKey(VLUserDefaultsDiffToolIdentifier)) {
        // A tool that takes a whole changeset compares revisions file by file no more.
        if (const auto tool = VLCompareToolController::configuredDiffTool())
            userDefaults().setValue(defaultsKey(VLUserDefaultsDiffToolCompareDirectory),
                                    !tool->supportsDiffChangeset);
    }
}
