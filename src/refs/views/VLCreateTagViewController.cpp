/*
 * Runs the dialogue for a new tag: name, revision, message and an optional GPG signature. Before
 * loadContentView() the name, revision and message come from members, afterwards from the widgets;
 * the sign option lives in the user defaults instead. Changes to the name, revision, message, key
 * or sign box lead to revalidate(), which asks a validator and updates the submit button. The key
 * list is filled while the view is built and again when the key update notification arrives.
 * submitDialogue() adds the lookup of the commit.
 */
#include "VLCreateTagViewController.h"

#include "UserDefaults.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyPopUpButton.h"
#include "VLGitBranch.h"
#include "VLGitCreateTagActionValidator.h"
#include "VLGitHistoryManager.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"
#include "VLLog.h"
#include "VLRefAutocompleteCompleter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLCreateTagViewController", source);
}

QString signTagKey()
{
    return QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag);
}

} // namespace

VLCreateTagViewController::VLCreateTagViewController(std::shared_ptr<VLGitRepository> repository,
                                                     QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Create New Tag"));
    setMessageText(text("Creates a new local tag that points at the entered revision."));
    setSubmitButtonTitle(text("Create Tag"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    const auto refs = m_repository->allRefsSortedByRelevance();
    // A head branch with an empty revision does not count; then the first ref's name is used, and
    // without refs the start stays empty.
    if (const auto head = m_repository->headBranch(); head && !head->revision().isEmpty())
        m_startingRevision = head->revision();
    else if (!refs.isEmpty())
        m_startingRevision = refs.first()->refName();
    if (refs.isEmpty())
        setErrorMessage(text("This repository has no refs yet"));
}

QString VLCreateTagViewController::refName() const
{
    return m_refNameField ? m_refNameField->text().trimmed() : m_refName;
}

void VLCreateTagViewController::setRefName(const QString& refName)
{
    m_refName = refName;
    if (m_refNameField)
        m_refNameField->setText(refName);
}

QString VLCreateTagViewController::startingRevision() const
{
    return m_startingRevisionField ? m_startingRevisionField->text().trimmed() : m_startingRevision;
}

void VLCreateTagViewController::setStartingRevision(const QString& revision)
{
    m_startingRevision = revision;
    if (m_startingRevisionField)
        m_startingRevisionField->setText(revision);
}

// Not trimmed, unlike the name and revision: the message is passed on as typed.
QString VLCreateTagViewController::message() const
{
    return m_messageField ? m_messageField->toPlainText() : m_message;
}

void VLCreateTagViewController::setMessage(const QString& message)
{
    m_message = message;
    if (m_messageField)
        m_messageField->setPlainText(message);
}

// Read from the user defaults, not from the check box, so it answers before the view exists and
// reflects a change made by another dialogue that shares the key.
bool VLCreateTagViewController::signsTag() const
{
    return UserDefaults::standardUserDefaults().boolForKey(signTagKey());
}

// Needs both the sign option and the loaded key list, so a key set with setGPGKeyFingerprint() is
// not reported before loadContentView() has run.
QString VLCreateTagViewController::gpgKeyFingerprint() const
{
    return signsTag() && m_gpgKeyField ? m_gpgKeyField->selectedFingerprint() : QString();
}

void VLCreateTagViewController::setGPGKeyFingerprint(const QString& fingerprint)
{
    m_wantedSigningKey = fingerprint;
    if (m_gpgKeyField)
        m_gpgKeyField->reloadWithSigningKey(fingerprint);
}

bool VLCreateTagViewController::validatesSubmitButton() const
{
    return m_isValid;
}

void VLCreateTagViewController::revalidate()
{
    // An empty name or start only disables the button; the other faults say why.
    if (refName().isEmpty() || startingRevision().isEmpty()) {
        m_isValid = false;
    } else {
        VLGitCreateTagActionValidator validator(m_repository);
        validator.refName = refName();
        validator.startingRevision = startingRevision();
        validator.message = message();
        validator.signsTag = signsTag();
        validator.gpgKeyFingerprint = gpgKeyFingerprint();
        ErrorPtr error;
        // validate() has to fill error whenever it returns false, because the reason is read from
        // it right after.
        m_isValid = validator.validate(&error);
        // The reason itself, not the generic title of a validation error.
        setErrorMessage(m_isValid ? QString() : error->localizedFailureReason());
    }
    validatesSubmitButtonDidChange();
}

// The observer is registered before gpg is asked, so the notification cannot pass unseen. The list
// is refreshed by that notification; the completion handler below just logs a failure.
void VLCreateTagViewController::reloadGPGKeys()
{
    // Start-up never asks gpg for keys, and keys made since then are news to the records: ask now,
    // and list what arrives, keeping the key the user chose (else the repository's).
    m_gpgKeysObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGPGKeysDidUpdateNotification), nullptr, [this](const Notification&) {
            // The field pointer turns null when the view is deleted, which can happen before keys
            // arrive.
            if (!m_gpgKeyField)
                return;
            m_gpgKeyField->reloadWithSigningKey(m_wantedSigningKey);
            // The selected fingerprint can differ while the index stays the same, which
            // currentIndexChanged would not report.
            revalidate();
        });
    // Neither callback captures this, so both may run after the dialogue is gone. Without a binary
    // no keys are asked for.
    VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
        [](const std::shared_ptr<VLGPGBinary>& binary, const ErrorPtr&) {
            if (binary)
                VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([](const ErrorPtr& error) {
                    if (error)
                        VLLog::write(VLLog::Category::Default, error->debugDescription());
                });
        });
}

// The name, message and key are not checked again here; that rests on revalidate(), whose flag is
// what validatesSubmitButton() returns.
bool VLCreateTagViewController::submitDialogue(ErrorPtr* error)
{
    // git would refuse it with its own words after the sheet closed; the sheet says so and stays.
    // Asked on the repository's queue; the dialogue waits with the event loop turning.
    if (!VLGitHistoryManager::managerWithRepository(m_repository)
             ->loadCommitForRevision(startingRevision(), false, nullptr)) {
        if (error)
            *error = VLGitCreateTagActionValidator::makeValidationErrorWithMessage(
                text("“%1” names no commit of this repository.").arg(startingRevision()));
        return false;
    }
    return true;
}

QWidget* VLCreateTagViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_refNameField = new QLineEdit(m_refName, view);
    m_refNameField->setObjectName(QStringLiteral("refNameField"));
    layout->addRow(text("Tag name:"), m_refNameField);
    m_startingRevisionField = new QLineEdit(m_startingRevision, view);
    m_startingRevisionField->setObjectName(QStringLiteral("startingRevisionField"));
    VLRefAutocompleteCompleter::attachToLineEdit(*m_startingRevisionField, m_repository);
    layout->addRow(text("Revision:"), m_startingRevisionField);
    m_messageField = new QPlainTextEdit(view);
    m_messageField->setObjectName(QStringLiteral("messageField"));
    m_messageField->setPlaceholderText(text("Message (optional; a tag with a message is annotated)"));
    // Tab moves on to the next field instead of entering a tab character in the message.
    m_messageField->setTabChangesFocus(true);
    m_messageField->setPlainText(m_message);
    layout->addRow(text("Message:"), m_messageField);
    m_signCheckBox = new QCheckBox(text("Sign the tag with GPG"), view);
    m_signCheckBox->setObjectName(QStringLiteral("signCheckBox"));
    m_signCheckBox->setChecked(signsTag());
    layout->addRow(QString(), m_signCheckBox);
    const auto user = m_repository->user();
    // The keys the identity area lists, the repository's signing key chosen.
    m_gpgKeyField = new VLGPGKeyPopUpButton(view);
    m_gpgKeyField->setObjectName(QStringLiteral("gpgKeyField"));
    // A key set beforehand wins; the user's key fills in just when none was wanted. With no user
    // the wanted key stays empty.
    if (m_wantedSigningKey.isEmpty())
        m_wantedSigningKey = user ? user->gpgKeyFingerprint() : QString();
    m_gpgKeyField->reloadWithSigningKey(m_wantedSigningKey);
    m_gpgKeyField->setEnabled(signsTag());
    reloadGPGKeys();
    layout->addRow(text("GPG key:"), m_gpgKeyField);

    for (QLineEdit* field : {m_refNameField.data(), m_startingRevisionField.data()})
        connect(field, &QLineEdit::textChanged, this, [this] { revalidate(); });
    // currentIndexChanged also fires when the code changes the selection, while activated fires
    // just for the user's choice. The wanted key is therefore updated from activated alone: a
    // reload that lands on another entry does not overwrite it.
    connect(m_gpgKeyField, &QComboBox::currentIndexChanged, this, [this] { revalidate(); });
    connect(m_gpgKeyField, &QComboBox::activated, this,
            [this] { m_wantedSigningKey = m_gpgKeyField->selectedFingerprint(); });
    connect(m_messageField, &QPlainTextEdit::textChanged, this, [this] { revalidate(); });
    connect(m_signCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        // Stored first, because revalidate() reads the option back through signsTag().
        UserDefaults::standardUserDefaults().setValue(signTagKey(), checked);
        m_gpgKeyField->setEnabled(checked);
        revalidate();
    });
    // A sheet given back filled in can be submitted as it stands.
    revalidate();
    return view;
}
