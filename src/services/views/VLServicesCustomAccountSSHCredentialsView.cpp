/*
 * Lays out one form with both secrets' rows and switches between them, password row or private-key
 * row. The form stores and checks nothing itself: its owner fills the pop-ups and reads the fields
 * through the accessors, and m_showsPasswordField records which of the two rows is showing.
 */
#include "VLServicesCustomAccountSSHCredentialsView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

VLServicesCustomAccountSSHCredentialsView::VLServicesCustomAccountSSHCredentialsView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QFormLayout(this))
    , m_authenticationMethodPopUp(new QComboBox)
    , m_usernameField(new QLineEdit)
    , m_passwordField(new QLineEdit)
    , m_privateKeyField(new QComboBox)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_authenticationMethodPopUp->setObjectName(QStringLiteral("sshAuthenticationMethodPopUp"));
    m_usernameField->setObjectName(QStringLiteral("sshUsernameField"));
    m_usernameField->setPlaceholderText(tr("Username"));
    m_passwordField->setObjectName(QStringLiteral("sshPasswordField"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setPlaceholderText(tr("Password"));
    m_privateKeyField->setObjectName(QStringLiteral("privateKeyField"));
    m_layout->addRow(tr("Authentication:"), m_authenticationMethodPopUp);
    m_layout->addRow(tr("Username:"), m_usernameField);
    m_layout->addRow(tr("Password:"), m_passwordField);
    m_layout->addRow(tr("Private Key:"), m_privateKeyField);
    // Matches m_showsPasswordField, which starts true. Were this row left visible,
    // showPasswordField() would return early and could not hide it.
    m_layout->setRowVisible(m_privateKeyField, false);
}

void VLServicesCustomAccountSSHCredentialsView::showPasswordField()
{
    setShowsPasswordField(true);
}

void VLServicesCustomAccountSSHCredentialsView::showPrivateKeyField()
{
    setShowsPasswordField(false);
}

// The two rows swap together, so exactly one of them shows. A call that asks for the current state
// leaves the layout alone.
void VLServicesCustomAccountSSHCredentialsView::setShowsPasswordField(bool shows)
{
    if (m_showsPasswordField == shows)
        return;
    m_showsPasswordField = shows;
    m_layout->setRowVisible(m_passwordField, shows);
    m_layout->setRowVisible(m_privateKeyField, !shows);
}
