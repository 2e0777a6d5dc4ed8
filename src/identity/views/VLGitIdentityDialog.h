#pragma once

#include "Error.h"
#include "NotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <memory>

class VLGitGlobalConfigObserver;

// The global Git identity and signing settings: name, e-mail, the gpg program and its check, the
// signing switch and the signing key, each written as soon as it is changed, and the user
// profiles (add, edit, delete, use globally). Every failed write is shown in the dialogue.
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
    QListWidget* profilesList() const { return m_profilesList; }
    // What the last "Add to Agent" said.
    QString sshAgentText() const;

private:
    void reloadValues();
    void reloadKeyPopUp();
    void identityDidChange();
    void keyPopUpDidChange(int index);
    void signingSwitchDidChange();
    void programDidChange();
    void checkInstallation();
    void createKey();
    void reloadProfiles();
    std::shared_ptr<class VLGitUserProfile> selectedProfile() const;
    void addProfile();
    void editProfile();
    void deleteProfile();
    void useProfileGlobally();
    void reloadSSHKeys();
    void addSSHKeyToAgent();
    void addSSHKeyToAgentWithPassphrase(const QString& keyPath, const QByteArray& passphrase);
    void showError(const QString& operation, const QString& message);
    std::function<void(const ErrorPtr&)> errorHandler(const QString& operation);

    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_emailField;
    QPointer<QLineEdit> m_programField;
    QPointer<QLabel> m_installationLabel;
    QPointer<QCheckBox> m_signingSwitch;
    QPointer<QComboBox> m_keyPopUp;
    QPointer<QLabel> m_errorLabel;
    QPointer<QListWidget> m_profilesList;
    QPointer<QComboBox> m_sshKeyPopUp;
    QPointer<QLabel> m_sshAgentLabel;
    QList<std::shared_ptr<class VLGitUserProfile>> m_profiles;
    std::unique_ptr<VLGitGlobalConfigObserver> m_globalConfigObserver;
    ObserverToken m_keysToken;
    ObserverToken m_profilesToken;
    bool m_isReloading = false;
};
