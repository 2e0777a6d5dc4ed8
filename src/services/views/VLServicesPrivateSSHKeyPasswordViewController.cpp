/*
 * Runs a small dialogue with one password field for a private SSH key. The constructor sets a
 * general message, which setPrivateKeyPath replaces with one naming the key. The field exists only
 * once loadContentView has run, and its text decides whether the submit button is enabled.
 */
#include "VLServicesPrivateSSHKeyPasswordViewController.h"

#include <QDir>
#include <QFormLayout>
#include <QLineEdit>

VLServicesPrivateSSHKeyPasswordViewController::VLServicesPrivateSSHKeyPasswordViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Enter Password for Private Key"));
    setMessageText(
        tr("Please enter the password for the private key. The private key will be added to the SSH "
           "agent, so it can be used by Git remote connections."));
    setSubmitButtonTitle(tr("OK"));
    setShowsContentView(true);
}

void VLServicesPrivateSSHKeyPasswordViewController::setPrivateKeyPath(const QString& path)
{
    // The path is kept exactly as given; only the copy for the message is shortened.
    m_privateKeyPath = path;
    QString shown = QDir::cleanPath(path);
    const QString home = QDir::homePath();
    // The added slash makes the match end at a folder boundary: with the home /home/ann,
    // /home/ann/.ssh/id becomes ~/.ssh/id, but /home/anna/id stays whole.
    if (shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    // The path is an argument, never part of the pattern.
    setMessageText(
        tr("Please enter the password for the private key “%1”. The private key will be added to the SSH "
           "agent, so it can be used by Git remote connections.")
            .arg(shown));
}

QString VLServicesPrivateSSHKeyPasswordViewController::password() const
{
    // Before the content view is loaded there is no field, so the password reads as empty and the
    // button stays disabled.
    return m_passwordField ? m_passwordField->text() : QString();
}

bool VLServicesPrivateSSHKeyPasswordViewController::validatesSubmitButton() const
{
    return !password().isEmpty();
}

QWidget* VLServicesPrivateSSHKeyPasswordViewController::loadContentView()
{
    auto* form = new QWidget;
    auto* layout = new QFormLayout(form);
    m_passwordField = new QLineEdit(form);
    m_passwordField->setObjectName(QStringLiteral("privateKeyPasswordField"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    layout->addRow(tr("Password:"), m_passwordField);
    // Any edit clears the message about the previous attempt and has the button's state worked out
    // again.
    connect(m_passwordField, &QLineEdit::textChanged, this, [this] {
        setErrorMessage({});
        validatesSubmitButtonDidChange();
    });
    return form;
}
