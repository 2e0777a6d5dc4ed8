#pragma once

#include <QWidget>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The SSH credentials of a custom server account: how to sign in (password or private key), the
// user name, then the password row or the private-key row. A hidden row takes no room.
class VLServicesCustomAccountSSHCredentialsView : public QWidget {
    Q_OBJECT
public:
    explicit VLServicesCustomAccountSSHCredentialsView(QWidget* parent = nullptr);

    QComboBox* authenticationMethodPopUp() const { return m_authenticationMethodPopUp; }
    QLineEdit* usernameField() const { return m_usernameField; }
    QLineEdit* passwordField() const { return m_passwordField; }
    QComboBox* privateKeyField() const { return m_privateKeyField; }

    bool showsPasswordField() const { return m_showsPasswordField; }
    void showPasswordField();
    void showPrivateKeyField();

private:
    void setShowsPasswordField(bool shows);

    QFormLayout* m_layout;
    QComboBox* m_authenticationMethodPopUp;
    QLineEdit* m_usernameField;
    QLineEdit* m_passwordField;
    QComboBox* m_privateKeyField;
    bool m_showsPasswordField = true;
};
