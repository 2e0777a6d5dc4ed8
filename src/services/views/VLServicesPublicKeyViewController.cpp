/*
 * Collects a name and a public key and lets the dialogue end only after the key's format has been
 * checked. The first submit starts an asynchronous check and returns false; when the check passes,
 * its callback remembers the checked text and submits again, and this second pass returns true.
 * Meanwhile m_validating keeps the button disabled and blocks another check. Duplicates of the
 * account's keys are caught earlier, while typing, by comparing fingerprints.
 */
#include "VLServicesPublicKeyViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePublicKey.h"
#include "VLServicePublicKeyFormatValidator.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

VLServicesPublicKeyViewController::VLServicesPublicKeyViewController(
    std::shared_ptr<VLServiceAccount> account, const QString& name, const QString& contents, QObject* parent)
    : VLDialogueViewController(parent)
    , m_serviceAccount(std::move(account))
    , m_initialName(name)
    , m_initialContents(contents)
{
    // Both the account and its service may be missing; the dialogue then has no logo and its texts
    // hold empty names.
    const auto service = m_serviceAccount ? m_serviceAccount->service() : nullptr;
    if (const QIcon logo =
            service ? VLServicesImageViewHelpers::serviceLogoImageForService(*service) : QIcon();
        !logo.isNull())
        setIcon(logo);
    const QString serviceName =
        service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString();
    setMessageTitle(tr("Create %1 Public Key").arg(serviceName));
    setMessageText(tr("Creates a new public key for your %1 account “%2”.")
                       .arg(serviceName, m_serviceAccount ? m_serviceAccount->username() : QString()));
    setSubmitButtonTitle(tr("Create Public Key"));
    setShowsContentView(true);
    setHelpPath(QStringLiteral("manage-hosting-services/manage-ssh-keys/mac"));
}

QString VLServicesPublicKeyViewController::servicePublicKeyName() const
{
    // Trimmed, so a name made only of spaces counts as empty and keeps the button disabled.
    return m_nameField ? m_nameField->text().trimmed() : QString();
}

QString VLServicesPublicKeyViewController::servicePublicKeyContents() const
{
    return m_contentsField ? m_contentsField->toPlainText().trimmed() : QString();
}

bool VLServicesPublicKeyViewController::validatesSubmitButton() const
{
    return !m_validating && !servicePublicKeyName().isEmpty() && !servicePublicKeyContents().isEmpty() &&
           !contentsAreAnExistingKey();
}

bool VLServicesPublicKeyViewController::contentsAreAnExistingKey() const
{
    // The set is created even without an account, so the lookup happens once. Keys the account
    // gains after that are not noticed by this dialogue.
    if (!m_existingFingerprints) {
        m_existingFingerprints.emplace();
        if (m_serviceAccount)
            for (const std::shared_ptr<VLServicePublicKey>& key : m_serviceAccount->allPublicKeys())
                if (const QString fingerprint = key->fingerprint(); !fingerprint.isEmpty())
                    m_existingFingerprints->insert(fingerprint);
    }
    const QString contents = servicePublicKeyContents();
    if (contents.isEmpty())
        return false;
    const QString fingerprint = VLServicePublicKey::fingerprintForPublicKey(contents);
    // An empty fingerprint is not treated as a duplicate; such text is left for the format check
    // on submit.
    return !fingerprint.isEmpty() && m_existingFingerprints->contains(fingerprint);
}

QWidget* VLServicesPublicKeyViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    // Labels against their fields, as on the other sheets; "Key:" at the top of the key's box.
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    m_nameField = new QLineEdit(form);
    m_nameField->setObjectName(QStringLiteral("servicePublicKeyNameField"));
    m_contentsField = new QPlainTextEdit(form);
    m_contentsField->setObjectName(QStringLiteral("servicePublicKeyContentsField"));
    // Tab goes on to the sheet's buttons: a key holds no tab.
    m_contentsField->setTabChangesFocus(true);
    m_contentsField->setPlaceholderText(QStringLiteral("ssh-ed25519 AAAA… name@host"));
    // The initial texts go in before the signals are connected, so filling the form does not run
    // the change handlers.
    m_nameField->setText(m_initialName);
    m_contentsField->setPlainText(m_initialContents);
    layout->addRow(tr("Name:"), m_nameField);
    layout->addRow(tr("Key:"), m_contentsField);
    connect(m_nameField, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    connect(m_contentsField, &QPlainTextEdit::textChanged, this, [this] {
        // Said before anything is sent: the service would only refuse it.
        setErrorMessage(contentsAreAnExistingKey() ? tr("This public key already exists") : QString());
        validatesSubmitButtonDidChange();
    });
    return form;
}

bool VLServicesPublicKeyViewController::submitDialogue(ErrorPtr*)
{
    const QString contents = servicePublicKeyContents();
    // Passes only the very text that was checked; an edit after the check leads to a new one. The
    // test for empty text matters because m_validatedContents starts empty and would match it.
    if (!contents.isEmpty() && contents == m_validatedContents)
        return true;
    // A submit that arrives during a running check is refused without starting a second one.
    if (m_validating)
        return false;
    // Answers later: the check runs ssh-keygen off the main thread, then submits again.
    m_validating = true;
    setErrorMessage({});
    setProgressMessage(tr("Validating Key Format…"));
    setContentViewEnabled(false);
    validatesSubmitButtonDidChange();
    VLServicePublicKeyFormatValidator::validatePublicKeyContents(
        contents,
        [self = QPointer<VLServicesPublicKeyViewController>(this), contents](const ErrorPtr& error) {
            // The dialogue may be gone by the time the check answers, so the callback holds a
            // guarded pointer and does nothing then.
            if (!self)
                return;
            // Cleared before anything else, because the button's state depends on it and a failed
            // check must leave the form usable for another try.
            self->m_validating = false;
            self->setProgressMessage({});
            self->setContentViewEnabled(true);
            self->validatesSubmitButtonDidChange();
            if (error) {
                self->handleError(error);
                return;
            }
            // Must be stored before submit(), or submitDialogue would find no match and start the
            // same check again without end.
            self->m_validatedContents = contents;
            self->submit();
        });
    return false;
}
