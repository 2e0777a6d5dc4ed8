/*
 * Asks for a two-factor code and words its message by how the code is delivered. Each edit of the
 * field calls validatesSubmitButtonDidChange, and validatesSubmitButton answers from the trimmed
 * text. The field exists only once loadContentView has run.
 */
#include "VLServicesGitHubAuthenticationCodeViewController.h"

#include <QFormLayout>
#include <QLineEdit>

VLServicesGitHubAuthenticationCodeViewController::VLServicesGitHubAuthenticationCodeViewController(
    QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Two-Factor Authentication Code Required"));
    updateMessageText();
    setSubmitButtonTitle(tr("OK"));
    setHelpPath(QStringLiteral("remote-repositories/connect-authenticate/mac"));
    setShowsContentView(true);
}

QString VLServicesGitHubAuthenticationCodeViewController::authenticationCode() const
{
    // Before the content view is loaded, or after it is destroyed and the QPointer has cleared
    // itself, the code reads as empty and submitting stays off.
    return m_codeField ? m_codeField->text().trimmed() : QString();
}

void VLServicesGitHubAuthenticationCodeViewController::setDeliveryType(VLServicesTwoFactorDeliveryType type)
{
    if (m_deliveryType == type)
        return;
    // Stored first, because updateMessageText reads the member.
    m_deliveryType = type;
    updateMessageText();
}

void VLServicesGitHubAuthenticationCodeViewController::updateMessageText()
{
    QString text =
        tr("Two-factor authentication is enabled for this account and an authentication code is required.");
    // Unknown adds no sentence, so the message then ends after the general text.
    if (m_deliveryType == VLServicesTwoFactorDeliveryType::SMS)
        text += QLatin1Char(' ') + tr("You are receiving the authentication by SMS.");
    else if (m_deliveryType == VLServicesTwoFactorDeliveryType::Application)
        text += QLatin1Char(' ') + tr("You are creating authentication codes by Application.");
    setMessageText(text);
}

bool VLServicesGitHubAuthenticationCodeViewController::validatesSubmitButton() const
{
    return !authenticationCode().isEmpty();
}

QWidget* VLServicesGitHubAuthenticationCodeViewController::loadContentView()
{
    auto* view = new QWidget;
    // Wide enough for the title and the message to read in a few lines.
    view->setMinimumWidth(340);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_codeField = new QLineEdit(view);
    m_codeField->setObjectName(QStringLiteral("authenticationCodeField"));
    m_codeField->setPlaceholderText(tr("Authentication Code"));
    connect(m_codeField, &QLineEdit::textChanged, this, [this] {
        // Emptying the field, or leaving only spaces, removes an earlier error; typing another
        // character leaves it in place.
        if (authenticationCode().isEmpty())
            setErrorMessage(QString());
        validatesSubmitButtonDidChange();
    });
    layout->addRow(tr("Code:"), m_codeField);
    return view;
}
