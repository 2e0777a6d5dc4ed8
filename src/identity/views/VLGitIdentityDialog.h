#pragma once

#include "Error.h"
#include "NotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

class VLGitGlobalConfigObserver;

// The global Git identity and signing settings: name, e-mail, the gpg program and its check, the
// signing switch and the signing key, each written as soon as it is changed. Every failed write
// is shown in the dialogue.
class VLGitIdentityDialog : public QDialog {
    Q_OBJECT
public:
    explicit VLGitIdentityDialog(QWidget* parent = nullptr);
    ~VLGitIdentityDialog() override;

    // One dialogue at a time, over the given window.
    static VLGitIdentityDialog* showIdentityDialog(QWidget* window);

    // The pop-up's key items carry the fingerprint; "No GPG Key" an empty one.
    QComboBox* keyPopUp() const { return m_keyPopUp; }
    QString errorText() const;

private:
    void reloadValues();
    void reloadKeyPopUp();
    void identityDidChange();
    void keyPopUpDidChange(int index);
    void signingSwitchDidChange();
    void programDidChange();
    void checkInstallation();
    void createKey();
    void showError(const QString& operation, const QString& message);
    std::function<void(const ErrorPtr&)> errorHandler(const QString& operation);

    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_emailField;
    QPointer<QLineEdit> m_programField;
    QPointer<QLabel> m_installationLabel;
    QPointer<QCheckBox> m_signingSwitch;
    QPointer<QComboBox> m_keyPopUp;
    QPointer<QLabel> m_errorLabel;
    std::unique_ptr<VLGitGlobalConfigObserver> m_globalConfigObserver;
    ObserverToken m_keysToken;
    bool m_isReloading = false;
};
