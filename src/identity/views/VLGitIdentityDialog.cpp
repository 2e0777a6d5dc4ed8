/*
 * Shows the global Git identity, signing settings, SSH keys and user profiles, and hands changes
 * to shared managers and controllers. Stored state flows back by notification: the config
 * observer, the GPG key notice and the profile notice each rerun a reload method that refills the
 * widgets. m_isReloading marks such refills, so that they are not written back as if the user had
 * made them. SSH work runs on a separate serial queue and returns to the main queue before it
 * touches a widget.
 */
#include "VLGitIdentityDialog.h"

#include "KDKeychain.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "OperationQueue.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGController.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGitGPGConfig.h"
#include "VLGitGPGConfigInfo.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitGlobalConfigObserver.h"
#include "VLGitUser.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLGitUserProfilesController.h"
#include "VLPrivateSSHKeyManager.h"
#include "VLSSHAgent.h"

#include <QDir>
#include <QInputDialog>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marks the row that starts key creation; the default Qt::UserRole already holds the fingerprint
// in the key rows.
constexpr int CreateKeyItemRole = Qt::UserRole + 1;

QString keyTitle(const VLGPGKey& key)
{
    return QStringLiteral("%1 <%2> (%3)").arg(key.username(), key.email(), key.shortFingerprint());
}

} // namespace

// The widgets are built first, then the observers start, then the first reloads run, since the
// reloads write to the widgets made above.
VLGitIdentityDialog::VLGitIdentityDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("gitIdentityDialog"));
    setWindowTitle(tr("Git Identity"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_emailField = new QLineEdit(this);
    m_emailField->setObjectName(QStringLiteral("emailField"));
    form->addRow(tr("Name:"), m_nameField);
    form->addRow(tr("E-mail:"), m_emailField);
    // editingFinished comes on Return or when focus leaves, so half-typed text is not written at
    // each keystroke. setText does not emit it, so a reload cannot start a write here.
    for (QLineEdit* field : {m_nameField.data(), m_emailField.data()})
        connect(field, &QLineEdit::editingFinished, this, &VLGitIdentityDialog::identityDidChange);

    auto* programRow = new QHBoxLayout;
    m_programField = new QLineEdit(this);
    m_programField->setObjectName(QStringLiteral("programField"));
    m_programField->setPlaceholderText(tr("gpg (from PATH)"));
    connect(m_programField, &QLineEdit::editingFinished, this, &VLGitIdentityDialog::programDidChange);
    auto* checkButton = new QPushButton(tr("Check"), this);
    checkButton->setObjectName(QStringLiteral("checkButton"));
    connect(checkButton, &QPushButton::clicked, this, &VLGitIdentityDialog::checkInstallation);
    programRow->addWidget(m_programField);
    programRow->addWidget(checkButton);
    form->addRow(tr("GPG program:"), programRow);
    m_installationLabel = new QLabel(this);
    m_installationLabel->setObjectName(QStringLiteral("installationLabel"));
    m_installationLabel->setWordWrap(true);
    form->addRow(QString(), m_installationLabel);

    m_signingSwitch = new QCheckBox(tr("Sign commits"), this);
    m_signingSwitch->setObjectName(QStringLiteral("signingSwitch"));
    // toggled also fires when reloadValues calls setChecked, which is why the slot tests
    // m_isReloading.
    connect(m_signingSwitch, &QCheckBox::toggled, this, &VLGitIdentityDialog::signingSwitchDidChange);
    form->addRow(QString(), m_signingSwitch);
    m_keyPopUp = new QComboBox(this);
    m_keyPopUp->setObjectName(QStringLiteral("keyPopUp"));
    // activated fires only for a choice made by the user, even of the row already current, and not
    // for setCurrentIndex.
    connect(m_keyPopUp, &QComboBox::activated, this, &VLGitIdentityDialog::keyPopUpDidChange);
    form->addRow(tr("Signing key:"), m_keyPopUp);

    auto* sshRow = new QHBoxLayout;
    m_sshKeyPopUp = new QComboBox(this);
    m_sshKeyPopUp->setObjectName(QStringLiteral("sshKeyPopUp"));
    auto* addToAgent = new QPushButton(tr("Add to Agent…"), this);
    addToAgent->setObjectName(QStringLiteral("addToAgentButton"));
    connect(addToAgent, &QPushButton::clicked, this, &VLGitIdentityDialog::addSSHKeyToAgent);
    sshRow->addWidget(m_sshKeyPopUp, 1);
    sshRow->addWidget(addToAgent);
    form->addRow(tr("SSH key:"), sshRow);
    m_sshAgentLabel = new QLabel(this);
    m_sshAgentLabel->setObjectName(QStringLiteral("sshAgentLabel"));
    m_sshAgentLabel->setWordWrap(true);
    form->addRow(QString(), m_sshAgentLabel);
    reloadSSHKeys();

    auto* profilesBox = new QVBoxLayout;
    profilesBox->addWidget(new QLabel(tr("User profiles:"), this));
    m_profilesList = new QListWidget(this);
    m_profilesList->setObjectName(QStringLiteral("profilesList"));
    profilesBox->addWidget(m_profilesList);
    auto* profileButtons = new QHBoxLayout;
    // Capturing by reference holds because this is called only while the constructor runs.
    const auto addButton = [&](const QString& title, const char* name,
                               void (VLGitIdentityDialog::*command)()) {
        auto* button = new QPushButton(title, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, command);
        profileButtons->addWidget(button);
        return button;
    };
    addButton(tr("Add…"), "addProfileButton", &VLGitIdentityDialog::addProfile);
    QPushButton* edit = addButton(tr("Edit…"), "editProfileButton", &VLGitIdentityDialog::editProfile);
    QPushButton* remove = addButton(tr("Delete"), "deleteProfileButton", &VLGitIdentityDialog::deleteProfile);
    QPushButton* use =
        addButton(tr("Use Globally"), "useProfileGloballyButton", &VLGitIdentityDialog::useProfileGlobally);
    profileButtons->addStretch();
    profilesBox->addLayout(profileButtons);
    layout->addLayout(profilesBox);
    // The buttons are captured by value, because this runs again on later row changes, when the
    // constructor's locals are gone.
    const auto updateButtons = [this, edit, remove, use] {
        const bool hasSelection = selectedProfile() != nullptr;
        for (QPushButton* button : {edit, remove, use})
            button->setEnabled(hasSelection);
    };
    connect(m_profilesList, &QListWidget::currentRowChanged, this, updateButtons);
    // The list is still empty, so this first call disables Edit, Delete and Use Globally.
    updateButtons();

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: palette(highlight);"));
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    m_globalConfigObserver =
        std::make_unique<VLGitGlobalConfigObserver>([this](const Notification&) { reloadValues(); });
    m_globalConfigObserver->startObserving();
    m_keysToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGPGKeysDidUpdateNotification), nullptr,
        [this](const Notification&) { reloadKeyPopUp(); });
    m_profilesToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitUserProfilesDidUpdateNotification), nullptr,
        [this](const Notification&) { reloadProfiles(); });
    reloadValues();
    reloadProfiles();
    // A first finding of the default gpg reloads the keys itself.
    const bool hadDefault = VLGPGBinaryController::sharedController().hasLoadedDefaultGPGBinary();
    // hadDefault has to be read before this call, which can itself load the default gpg. Only a
    // gpg that was already loaded needs the explicit key reload below.
    checkInstallation();
    if (hadDefault)
        VLGPGKeyManager::sharedManager().reloadWithCompletionHandler(
            errorHandler(tr("Reading the GPG keys")));
}

VLGitIdentityDialog::~VLGitIdentityDialog() = default;

VLGitIdentityDialog* VLGitIdentityDialog::showIdentityDialog(QWidget* window)
{
    // The QPointer turns null when WA_DeleteOnClose deletes the dialogue, so the next call builds
    // a new one. While one exists it is brought to the front, and window is not used.
    static QPointer<VLGitIdentityDialog> shown;
    if (!shown) {
        shown = new VLGitIdentityDialog(window);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

QString VLGitIdentityDialog::errorText() const
{
    // isHidden() tells whether the label itself was hidden, not whether it is on screen, so the
    // text is also returned while the dialogue is not showing.
    return m_errorLabel->isHidden() ? QString() : m_errorLabel->text();
}

void VLGitIdentityDialog::reloadValues()
{
    // Without this, setChecked below would reach signingSwitchDidChange and write the value just
    // read back to the config.
    m_isReloading = true;
    if (const auto user = VLGitUser::globalUser()) {
        // A focused field is left alone, so that a config notification does not overwrite what the
        // user is typing.
        if (!m_nameField->hasFocus())
            m_nameField->setText(user->name());
        if (!m_emailField->hasFocus())
            m_emailField->setText(user->email());
    }
    if (const auto config = VLGitGPGConfig::globalConfig()) {
        if (!m_programField->hasFocus())
            m_programField->setText(config->programPath());
        m_signingSwitch->setChecked(config->isSigningEnabled());
    }
    // The flag is a plain bool, not a counter, and reloadKeyPopUp sets and clears it too. That
    // call therefore comes after the guarded part, not inside it.
    m_isReloading = false;
    reloadKeyPopUp();
}

void VLGitIdentityDialog::reloadKeyPopUp()
{
    m_isReloading = true;
    m_keyPopUp->clear();
    m_keyPopUp->addItem(tr("No GPG Key"), QString());
    const auto context = ManagedObjectContext::mainContext();
    // Without a context, or when the fetch gives no list, keys is nullopt; the pop-up then still
    // gets its fixed rows and the current signing key.
    const auto keys =
        context ? VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr) : std::nullopt;
    const auto user = VLGitUser::globalUser();
    const QString signingKey = user ? user->gpgKeyFingerprint() : QString();
    // Row 0 is "No GPG Key", and selected stays 0 until a key matches. With keys A and B and a
    // signing key that matches B, the rows are 0 none, 1 A, 2 B, and selected becomes 3 - 1 = 2.
    int selected = 0;
    if (keys) {
        const auto signingRecord = VLGPGKey::gpgKeyMatchingSigningKey(signingKey, *keys);
        for (const auto& key : *keys) {
            m_keyPopUp->addItem(keyTitle(*key), key->fingerprint());
            // Compares pointers, so the matched record has to be one of the objects in keys.
            if (key == signingRecord)
                selected = m_keyPopUp->count() - 1;
        }
    }
    // A key git signs with that gpg does not list stays visible, so the pop-up never hides it.
    if (selected == 0 && !signingKey.isEmpty()) {
        m_keyPopUp->addItem(tr("%1 (not found)").arg(signingKey), signingKey);
        selected = m_keyPopUp->count() - 1;
    }
    m_keyPopUp->insertSeparator(m_keyPopUp->count());
    m_keyPopUp->addItem(tr("Create GPG Key…"));
    // The creation row is known by this role and not by its index, which shifts with the number of
    // keys.
    m_keyPopUp->setItemData(m_keyPopUp->count() - 1, true, CreateKeyItemRole);
    m_keyPopUp->setCurrentIndex(selected);
    m_isReloading = false;
}

void VLGitIdentityDialog::identityDidChange()
{
    const auto user = VLGitUser::globalUser();
    const QString name = m_nameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    // Both values are needed, so a field emptied on the way to a new entry writes nothing. An
    // unchanged pair is skipped as well, because Return emits editingFinished even when nothing
    // was edited.
    if (name.isEmpty() || email.isEmpty() || (user && user->name() == name && user->email() == email))
        return;
    VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
        VLGitUserInfo(name, email), errorHandler(tr("Writing the identity")));
}

void VLGitIdentityDialog::keyPopUpDidChange(int index)
{
    if (m_isReloading)
        return;
    // This row is a command, not a key. It carries no fingerprint and must not reach the write
    // below, where an empty fingerprint stands for "No GPG Key".
    if (m_keyPopUp->itemData(index, CreateKeyItemRole).toBool()) {
        createKey();
        return;
    }
    const QString name = m_nameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
        VLGitUserInfo(name, email, m_keyPopUp->itemData(index).toString()),
        errorHandler(tr("Writing the signing key")));
}

void VLGitIdentityDialog::signingSwitchDidChange()
{
    if (m_isReloading)
        return;
    // The config info holds the switch and the program path together, so the path in the field is
    // written along with the switch.
    VLGitGlobalConfigManager::sharedManager().updateGlobalGPGConfigValuesWithGPGConfigInfo(
        VLGitGPGConfigInfo(m_signingSwitch->isChecked(), m_programField->text().trimmed()),
        errorHandler(tr("Writing the signing switch")));
}

void VLGitIdentityDialog::programDidChange()
{
    VLGPGBinaryController::sharedController().setGPGBinaryProgramPath(
        m_programField->text().trimmed(), [this](const std::shared_ptr<VLGPGBinary>&, const ErrorPtr& error) {
            // A failure is shown and the check still runs, so the installation label is brought up
            // to date either way. The check waits for this callback because it has to follow the
            // change of path.
            if (error)
                showError(tr("Writing the GPG program"), error->localizedDescription());
            checkInstallation();
        });
}

void VLGitIdentityDialog::checkInstallation()
{
    // The answer may come after the dialogue was closed and deleted; self is null then and the
    // answer is dropped.
    const QPointer<VLGitIdentityDialog> self(this);
    VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
        [self](const std::shared_ptr<VLGPGBinary>& binary, const ErrorPtr& error) {
            if (!self)
                return;
            if (binary) {
                const QString found =
                    tr("gpg %1 at %2").arg(binary->gpgBinaryVersion().value_or(QString()), binary->path());
                // Shown at once, before the second check has answered. That check only adds a line
                // below this text when it reports an error, so a complete installation keeps the
                // single line.
                self->m_installationLabel->setText(found);
                // gpgconf's word on the agent and pinentry, which signing needs as much as gpg.
                VLGPGBinaryController::sharedController().validateInstallation(
                    [self, found](const ErrorPtr& error) {
                        if (self && error)
                            self->m_installationLabel->setText(found + QLatin1Char('\n') +
                                                               error->localizedFailureReason());
                    });
                return;
            }
            // Without a binary the label gives the error's reason, or a fixed text if there is no
            // error either.
            self->m_installationLabel->setText(error ? error->localizedFailureReason() : tr("No gpg found."));
        });
}

void VLGitIdentityDialog::createKey()
{
    const QString name = m_nameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    // The user's choice has left the pop-up on "Create GPG Key…". Refilling it selects the current
    // signing key again, also when the creation is then refused or cancelled.
    reloadKeyPopUp();
    if (name.isEmpty() || email.isEmpty()) {
        showError(tr("Creating a GPG key"), tr("Enter a name and an e-mail address first."));
        return;
    }
    const QPointer<VLGitIdentityDialog> self(this);
    VLGPGController::sharedController().createGlobalGPGKeyWithUsername(
        name, email, this, [self](const QString&, const ErrorPtr&) {
            // Refills the fields and, through reloadKeyPopUp, the key rows from what is stored
            // after the creation.
            if (self)
                self->reloadValues();
        });
}

void VLGitIdentityDialog::showError(const QString& operation, const QString& message)
{
    m_errorLabel->setText(QStringLiteral("%1: %2").arg(operation, message));
    m_errorLabel->show();
}

// Makes a completion handler that can outlive the dialogue: it holds a QPointer and its own copy
// of operation. It does nothing when the error is null, which means success.
std::function<void(const ErrorPtr&)> VLGitIdentityDialog::errorHandler(const QString& operation)
{
    const QPointer<VLGitIdentityDialog> self(this);
    return [self, operation](const ErrorPtr& error) {
        if (!self || !error)
            return;
        // The failure reason is the more specific text; the general description stands in when
        // there is none.
        const QString reason = error->localizedFailureReason();
        self->showError(operation, reason.isEmpty() ? error->localizedDescription() : reason);
    };
}

void VLGitIdentityDialog::reloadProfiles()
{
    // Read before m_profiles is replaced, since the current row is an index into the old list. The
    // identifier finds the profile again at its new place: with B selected in A, B, a reload to A,
    // C, B moves the selection from row 1 to row 2.
    const QString selected = selectedProfile() ? selectedProfile()->identifier() : QString();
    m_profiles = VLGitUserProfilesController::allGitUserProfiles();
    m_profilesList->clear();
    // Rows are added in the order of m_profiles, with one row for each profile; selectedProfile
    // relies on this to turn a row into a profile.
    for (const auto& profile : m_profiles) {
        m_profilesList->addItem(QStringLiteral("%1 — %2").arg(
            profile->title(), VLGitUserProfileManager::descriptionTitle(profile->name(), profile->email(),
                                                                        profile->gpgKeyFingerprint())));
        // If the selected profile is gone, no identifier matches and no row is chosen here.
        if (profile->identifier() == selected)
            m_profilesList->setCurrentRow(m_profilesList->count() - 1);
    }
}

std::shared_ptr<VLGitUserProfile> VLGitIdentityDialog::selectedProfile() const
{
    const int row = m_profilesList ? m_profilesList->currentRow() : -1;
    // currentRow() is -1 without a selection. The upper bound matters during reloadProfiles, where
    // the list briefly shows old rows beside the new m_profiles: old row 2 with two new profiles
    // fails 2 < 2 and gives null.
    return row >= 0 && row < m_profiles.size() ? m_profiles.at(row) : nullptr;
}

void VLGitIdentityDialog::addProfile()
{
    // The identity shown here is the one to keep: only a title is asked for.
    const QString name = m_nameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    // The fingerprint comes from the stored global user, not from the pop-up, whose current row
    // may be a command.
    const auto user = VLGitUser::globalUser();
    VLGitUserProfileDescription description;
    // With the name or the e-mail missing, the description is passed on without values instead of
    // half filled.
    if (!name.isEmpty() && !email.isEmpty())
        description = {QString(), name, email, user ? user->gpgKeyFingerprint() : QString()};
    VLGitUserProfilesController::sharedController().addGitUserProfileWithDescription(description, this);
}

void VLGitIdentityDialog::editProfile()
{
    // The local shared pointer keeps the profile alive during the call, even if a reload replaces
    // m_profiles meanwhile.
    if (const auto profile = selectedProfile())
        VLGitUserProfilesController::sharedController().editGitUserProfile(profile, this);
}

void VLGitIdentityDialog::deleteProfile()
{
    if (const auto profile = selectedProfile())
        VLGitUserProfilesController::sharedController().deleteGitUserProfile(profile, this);
}

void VLGitIdentityDialog::useProfileGlobally()
{
    if (const auto profile = selectedProfile())
        VLGitUserProfilesController::sharedController().activateGitUserProfile(profile, nullptr, this);
}

namespace {

// The keychain and ssh-add block; they run one at a time away from the main thread.
OperationQueue& sshQueue()
{
    // One queue for the whole process: it outlives the dialogue, so its blocks carry a QPointer
    // and test it only after returning to the main queue.
    static OperationQueue queue(QStringLiteral("VLSSHAgentQueue"), 1);
    return queue;
}

} // namespace

QString VLGitIdentityDialog::sshAgentText() const
{
    return m_sshAgentLabel->text();
}

void VLGitIdentityDialog::reloadSSHKeys()
{
    m_sshKeyPopUp->clear();
    // The row shows the path relative to the home directory and keeps the full path as data:
    // /home/me/.ssh/id_rsa reads ~/.ssh/id_rsa.
    for (const QString& path : VLPrivateSSHKeyManager::privateKeyPaths())
        m_sshKeyPopUp->addItem(QDir::home().relativeFilePath(path).prepend(QStringLiteral("~/")), path);
    // This row has no data, so addSSHKeyToAgent reads an empty path from it and returns.
    if (m_sshKeyPopUp->count() == 0)
        m_sshKeyPopUp->addItem(tr("No SSH Key in ~/.ssh"));
}

void VLGitIdentityDialog::addSSHKeyToAgent()
{
    const QString keyPath = m_sshKeyPopUp->currentData().toString();
    if (keyPath.isEmpty())
        return;
    const QPointer<VLGitIdentityDialog> self(this);
    m_sshAgentLabel->setText(tr("Adding…"));
    sshQueue().performBlock([self, keyPath] {
        // Only the presence of an entry is asked for; the passphrase itself is not carried to the
        // main thread. A failed lookup counts as no entry and leads to the question below.
        const bool isKept = KDKeychain::genericPassword(
                                QString::fromLatin1(VLSSHKeyPassphraseKeychainService), keyPath, nullptr)
                                .has_value();
        MainQueue::async([self, keyPath, isKept] {
            if (!self)
                return;
            if (isKept) {
                // The empty passphrase says that there is nothing to store, because the keychain
                // already has it.
                self->addSSHKeyToAgentWithPassphrase(keyPath, QByteArray());
                return;
            }
            // Asked once; the keychain answers from then on.
            auto* dialog = new QInputDialog(self);
            dialog->setObjectName(QStringLiteral("sshPassphraseDialog"));
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setLabelText(tr("Passphrase of %1:").arg(keyPath));
            dialog->setTextEchoMode(QLineEdit::Password);
            connect(dialog, &QInputDialog::accepted, self, [self, dialog, keyPath] {
                self->addSSHKeyToAgentWithPassphrase(keyPath, dialog->textValue().toUtf8());
                dialog->setTextValue(QString());
            });
            // Cancelling takes the "Adding…" text away, since no result will follow to replace it.
            connect(dialog, &QInputDialog::rejected, self, [self] { self->m_sshAgentLabel->clear(); });
            // open() returns at once, so the answer arrives through the signals connected above.
            dialog->open();
        });
    });
}

// Stores the passphrase, if one is given, then adds the key and shows the result. An empty
// passphrase skips the storing, both for an entry already kept and for an empty answer in the
// dialogue.
void VLGitIdentityDialog::addSSHKeyToAgentWithPassphrase(const QString& keyPath, const QByteArray& passphrase)
{
    const QPointer<VLGitIdentityDialog> self(this);
    sshQueue().performBlock([self, keyPath, passphrase = QByteArray(passphrase)]() mutable {
        ErrorPtr error;
        const QString service = QString::fromLatin1(VLSSHKeyPassphraseKeychainService);
        // The agent call below gets only the key's path, so the passphrase has to be in the
        // keychain before it. The entry is filed under the service and the key path, the same pair
        // that the lookup and the removal use.
        bool added =
            passphrase.isEmpty() || KDKeychain::setGenericPassword(passphrase, service, keyPath, &error);
        passphrase.fill('\0');
        const VLSSHAgent agent;
        // The && skips the agent when storing failed, so error still tells of the keychain. Such
        // an error is not KeyNotAdded and therefore removes no entry below.
        added = added && agent.addPrivateKey(keyPath, &error);
        // A passphrase the key refused is forgotten, so the next attempt asks again.
        if (!added && error &&
            error->is(QString::fromLatin1(VLSSHAgentErrorDomain), int(VLSSHAgentErrorCode::KeyNotAdded)))
            KDKeychain::removeGenericPassword(service, keyPath, nullptr);
        // A failed listing gives an empty list and does not turn the successful adding into a
        // failure.
        const QStringList loaded =
            added ? agent.loadedKeyFingerprints(nullptr).value_or(QStringList()) : QStringList();
        MainQueue::async([self, added, error, loaded] {
            if (!self)
                return;
            // The error is read only when added is false, so a call that returns false has to have
            // set it.
            self->m_sshAgentLabel->setText(added
                                               ? tr("In the agent: %1").arg(loaded.join(QStringLiteral(", ")))
                                               : error->localizedFailureReason());
        });
    });
}
