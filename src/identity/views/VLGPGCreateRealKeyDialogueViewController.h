#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>

class QLineEdit;

// Asks for the passphrase of a new key, twice; it can be submitted only when both are equal and
// not empty.
class VLGPGCreateRealKeyDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLGPGCreateRealKeyDialogueViewController(QString username, QString email, QObject* parent = nullptr);
    ~VLGPGCreateRealKeyDialogueViewController() override;

    const QString& username() const { return m_username; }
    const QString& email() const { return m_email; }
    // The passphrase as bytes; the fields are cleared when the dialogue goes.
    QByteArray password() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void passwordsDidChange();

    const QString m_username;
    const QString m_email;
    QPointer<QLineEdit> m_passwordField;
    QPointer<QLineEdit> m_repeatedPasswordField;
};
