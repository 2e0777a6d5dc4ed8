#pragma once

#include "VLDialogueViewController.h"

class QLineEdit;

// Asks for the passphrase of a private SSH key that the SSH agent could not load without one.
class VLServicesPrivateSSHKeyPasswordViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesPrivateSSHKeyPasswordViewController(QObject* parent = nullptr);

    const QString& privateKeyPath() const { return m_privateKeyPath; }
    // Names the key, its home folder as "~".
    void setPrivateKeyPath(const QString& path);
    QString password() const;
    QLineEdit* passwordField() const { return m_passwordField; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    QString m_privateKeyPath;
    QLineEdit* m_passwordField = nullptr;
};
