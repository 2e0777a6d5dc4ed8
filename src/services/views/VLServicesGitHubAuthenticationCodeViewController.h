#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>

class QLineEdit;

// How the service sends the two-factor code: 1 by SMS, 2 made by an authenticator application.
enum class VLServicesTwoFactorDeliveryType { Unknown = 0, SMS = 1, Application = 2 };

// "Two-Factor Authentication Code Required": asks for the code the service wants before it signs
// in again. OK stays off while the code is blank.
class VLServicesGitHubAuthenticationCodeViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesGitHubAuthenticationCodeViewController(QObject* parent = nullptr);

    // Trimmed of white space and line ends.
    QString authenticationCode() const;
    VLServicesTwoFactorDeliveryType deliveryType() const { return m_deliveryType; }
    void setDeliveryType(VLServicesTwoFactorDeliveryType type);

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void updateMessageText();

    VLServicesTwoFactorDeliveryType m_deliveryType = VLServicesTwoFactorDeliveryType::Unknown;
    QPointer<QLineEdit> m_codeField;
};
