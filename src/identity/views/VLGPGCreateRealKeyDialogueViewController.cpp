/*
 * Builds a two-field passphrase form for a new GPG key and decides when it may be submitted.
 * loadContentView makes the fields; each edit then runs passwordsDidChange, which sets or clears
 * the error message and announces that validatesSubmitButton may answer differently. password()
 * reads the first field, so it has to be called while the content view still exists.
 */
#include "VLGPGCreateRealKeyDialogueViewController.h"

#include <QFormLayout>
#include <QLineEdit>

VLGPGCreateRealKeyDialogueViewController::VLGPGCreateRealKeyDialogueViewController(QString username,
                                                                                   QString email,
                                                                                   QObject* parent)
    : VLDialogueViewController(parent)
    , m_username(std::move(username))
    , m_email(std::move(email))
{
    setMessageTitle(tr("Create New GPG Key"));
    setMessageText(tr("Creates a new GPG key for user '%1 <%2>'.").arg(m_username, m_email));
    setSubmitButtonTitle(tr("Create Key"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(true);
}

VLGPGCreateRealKeyDialogueViewController::~VLGPGCreateRealKeyDialogueViewController()
{
    // Either pointer is null if the content view was never loaded or its widgets have already been
    // deleted.
    for (QLineEdit* field : {m_passwordField.data(), m_repeatedPasswordField.data()})
        if (field)
            field->clear();
}

QByteArray VLGPGCreateRealKeyDialogueViewController::password() const
{
    // Without the field the result is an empty array, the same as for an empty field.
    return m_passwordField ? m_passwordField->text().toUtf8() : QByteArray();
}

bool VLGPGCreateRealKeyDialogueViewController::validatesSubmitButton() const
{
    if (!m_passwordField || !m_repeatedPasswordField)
        return false;
    const QString password = m_passwordField->text();
    // The texts are compared untrimmed, so "abc" and "abc " differ.
    return !password.isEmpty() && password == m_repeatedPasswordField->text();
}

QWidget* VLGPGCreateRealKeyDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_passwordField = new QLineEdit(view);
    m_passwordField->setObjectName(QStringLiteral("passwordField"));
    m_repeatedPasswordField = new QLineEdit(view);
    m_repeatedPasswordField->setObjectName(QStringLiteral("repeatedPasswordField"));
    // Both fields exist before either is connected, because passwordsDidChange reads both.
    for (QLineEdit* field : {m_passwordField.data(), m_repeatedPasswordField.data()}) {
        field->setEchoMode(QLineEdit::Password);
        connect(field, &QLineEdit::textChanged, this,
                &VLGPGCreateRealKeyDialogueViewController::passwordsDidChange);
    }
    layout->addRow(tr("Passphrase:"), m_passwordField);
    layout->addRow(tr("Repeat:"), m_repeatedPasswordField);
    return view;
}

void VLGPGCreateRealKeyDialogueViewController::passwordsDidChange()
{
    const QString password = m_passwordField->text();
    const QString repeated = m_repeatedPasswordField->text();
    // No mismatch is reported while one field is still empty: "abc" and "" give no message, "abc"
    // and "ab" do. Without a mismatch an empty message replaces the earlier one.
    setErrorMessage(!password.isEmpty() && !repeated.isEmpty() && password != repeated
                        ? tr("Passwords do not match.")
                        : QString());
    validatesSubmitButtonDidChange();
}
