/*
 * Runs the form for creating, updating or adding a user profile and checks the entries against the
 * existing profiles. m_description holds the starting values; once loadContentView has built the
 * fields, userProfileDescription() lays their contents over it, and both validation methods work
 * on that result. Each edit goes through valuesDidChange, which sets the message and announces a
 * possible change of the submit button.
 */
#include "VLGitUserProfileDialogueViewController.h"

#include "ManagedObjectContext.h"
#include "VLGPGBinaryController.h"
#include "VLGPGKey.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"

#include <QFormLayout>

VLGitUserProfileDialogueViewController::VLGitUserProfileDialogueViewController(
    Mode mode, QList<std::shared_ptr<VLGitUserProfile>> userProfiles,
    std::shared_ptr<VLGitUserProfile> profile, VLGitUserProfileDescription description, QObject* parent)
    : VLDialogueViewController(parent)
    , m_mode(mode)
    , m_userProfiles(std::move(userProfiles))
    , m_profile(std::move(profile))
    , m_description(std::move(description))
{
    // A given profile takes precedence: its values replace the description passed in.
    if (m_profile)
        m_description = {m_profile->title(), m_profile->name(), m_profile->email(),
                         m_profile->gpgKeyFingerprint()};
    switch (m_mode) {
    case Mode::Create:
        setMessageTitle(tr("Create User Profile"));
        setMessageText(tr("Creates a user profile with the entered values."));
        setSubmitButtonTitle(tr("Create"));
        break;
    case Mode::Update:
        setMessageTitle(tr("Update User Profile"));
        setMessageText(tr("Updates the user profile with the entered values."));
        setSubmitButtonTitle(tr("Update"));
        break;
    // The name, e-mail and key are fixed in this mode, so the text names them and the form asks
    // for the title alone.
    case Mode::Add:
        setMessageTitle(tr("Add User Profile"));
        setMessageText(tr("Adds the user profile “%1”. Please enter a title.")
                           .arg(VLGitUserProfileManager::descriptionTitle(
                               m_description.name, m_description.email, m_description.gpgKeyFingerprint)));
        setSubmitButtonTitle(tr("Add Profile"));
        break;
    }
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(true);
}

VLGitUserProfileDescription VLGitUserProfileDialogueViewController::userProfileDescription() const
{
    // Starts from the stored values, so whatever has no field keeps them: everything before the
    // view is loaded, and all but the title in Add mode.
    VLGitUserProfileDescription description = m_description;
    if (m_titleField)
        description.title = m_titleField->text().trimmed();
    if (m_nameField)
        description.name = m_nameField->text().trimmed();
    if (m_emailField)
        description.email = m_emailField->text().trimmed();
    if (m_keyPopUp)
        description.gpgKeyFingerprint = m_keyPopUp->currentData().toString();
    return description;
}

QString VLGitUserProfileDialogueViewController::validationMessage() const
{
    const VLGitUserProfileDescription description = userProfileDescription();
    for (const auto& other : m_userProfiles) {
        // The profile being edited is skipped, or keeping its own title would count as a
        // duplicate.
        if (m_profile && other->identifier() == m_profile->identifier())
            continue;
        if (other->title() == description.title)
            return tr("A user profile with this title already exists.");
    }
    // A second pass, so that a title clash with any profile is reported first. If the first
    // profile shares the name and e-mail and the second shares the title, the title message wins.
    for (const auto& other : m_userProfiles) {
        if (m_profile && other->identifier() == m_profile->identifier())
            continue;
        if (other->name() == description.name && other->email() == description.email)
            return tr("A user profile with this username and email already exists.");
    }
    ErrorPtr error;
    // Missing values give no message, so an unfinished form shows no error; validatesSubmitButton
    // still refuses it. Other failures give their reason.
    if (!VLGitUserProfileManager::validateDescription(description, &error))
        return description.title.isEmpty() || description.name.isEmpty() || description.email.isEmpty()
                   ? QString()
                   : error->localizedFailureReason();
    // The entered address, also when editing: that is the one the profile will commit with.
    if (m_keyPopUp && !description.gpgKeyFingerprint.isEmpty()) {
        const QString keyEmail = m_keyPopUp->currentData(Qt::UserRole + 1).toString();
        if (keyEmail != description.email)
            return tr("The GPG key's email does not match the user's email.");
    }
    return {};
}

bool VLGitUserProfileDialogueViewController::validatesSubmitButton() const
{
    if (!VLGitUserProfileManager::validateDescription(userProfileDescription(), nullptr))
        return false;
    const QString message = validationMessage();
    // A differing key address is a warning that does not block submitting. It is recognised by its
    // translated text, so this string and the one in validationMessage have to stay identical.
    return message.isEmpty() || message == tr("The GPG key's email does not match the user's email.");
}

QWidget* VLGitUserProfileDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleField = new QLineEdit(m_description.title, view);
    m_titleField->setObjectName(QStringLiteral("profileTitleField"));
    layout->addRow(tr("Title:"), m_titleField);
    // In Add mode these fields are not created, and userProfileDescription() then keeps the stored
    // values.
    if (m_mode != Mode::Add) {
        m_nameField = new QLineEdit(m_description.name, view);
        m_nameField->setObjectName(QStringLiteral("profileNameField"));
        m_emailField = new QLineEdit(m_description.email, view);
        m_emailField->setObjectName(QStringLiteral("profileEmailField"));
        layout->addRow(tr("Name:"), m_nameField);
        layout->addRow(tr("E-mail:"), m_emailField);
        m_keyPopUp = new QComboBox(view);
        m_keyPopUp->setObjectName(QStringLiteral("profileKeyPopUp"));
        m_keyPopUp->addItem(tr("No GPG Key"), QString());
        // The records of the last run until gpg has been asked.
        VLGPGBinaryController::sharedController().loadDefaultGPGBinaryIfNeeded();
        const auto context = ManagedObjectContext::mainContext();
        const auto keys =
            context ? VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr) : std::nullopt;
        // Row 0 is "No GPG Key", so 0 also means that no key has matched yet.
        int selected = 0;
        for (const auto& key : keys.value_or(QList<std::shared_ptr<VLGPGKey>>())) {
            m_keyPopUp->addItem(
                VLGPGKeyViewHelper::singleLineDescriptionForKey(*key),
                key->fingerprint());
            // validationMessage reads the key's address from this role to compare it with the
            // entered one.
            m_keyPopUp->setItemData(m_keyPopUp->count() - 1, key->email(), Qt::UserRole + 1);
            if (!m_description.gpgKeyFingerprint.isEmpty() &&
                key->matchesSigningKey(m_description.gpgKeyFingerprint))
                selected = m_keyPopUp->count() - 1;
        }
        // The stored key gets a row of its own with its value as data; otherwise submitting an
        // unchanged form would replace it with no key.
        if (selected == 0 && !m_description.gpgKeyFingerprint.isEmpty()) {
            const QString& signingKey = m_description.gpgKeyFingerprint;
            m_keyPopUp->addItem(VLGPGKeyViewHelper::isSSHSigningKey(signingKey)
                                    ? VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(signingKey)
                                    : tr("%1 (not found)").arg(signingKey),
                                signingKey);
            selected = m_keyPopUp->count() - 1;
        }
        // Selected before the signal is connected, so the preselection does not run
        // valuesDidChange while the form is still being built.
        m_keyPopUp->setCurrentIndex(selected);
        layout->addRow(tr("GPG key:"), m_keyPopUp);
        connect(m_keyPopUp, &QComboBox::currentIndexChanged, this,
                &VLGitUserProfileDialogueViewController::valuesDidChange);
    }
    // In Add mode only the title field exists, hence the null test.
    for (QLineEdit* field : {m_titleField.data(), m_nameField.data(), m_emailField.data()})
        if (field)
            connect(field, &QLineEdit::textChanged, this,
                    &VLGitUserProfileDialogueViewController::valuesDidChange);
    return view;
}

void VLGitUserProfileDialogueViewController::valuesDidChange()
{
    // Set even when empty, which removes a message that no longer applies.
    setErrorMessage(validationMessage());
    validatesSubmitButtonDidChange();
}
