#pragma once

#include "Error.h"
#include "KDOpenPanel.h"
#include "NotificationCenter.h"
#include "VLGPGKeySelectionItemController.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class OperationQueue;
class VLGitBinaryController;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class VLAvatarImageButton;
class VLCompareToolPopUpButton;
class VLGPGKey;
class VLGitGlobalConfigObserver;
class VLGPGKeyObserver;
class VLGitUserProfile;
class VLGitUserProfilesMenuController;

// The Git Config pane: the global identity with its avatar and user-profiles menu, the signing key,
// the signing switch and the key e-mail check, the git and gpg executables and the external diff
// and merge tools. Every value comes from the global records, the profiles, the keys and the
// user defaults, and every change is written back at once (the identity when an edit ends or the
// window closes). A write that fails is said in the pane, whose fields then show the stored values
// again; an identity git would refuse is said at the fields and not written. Reacts to changes
// only while shown, and reloads everything each time it is shown.
class VLUserPreferencesGitConfigViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLUserPreferencesGitConfigViewController(QObject* parent = nullptr);
    ~VLUserPreferencesGitConfigViewController() override;

    QString errorText() const;
    // The panel choosing an executable while it shows.
    KDOpenPanel* openPanel() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    void windowDidBecomeMain(const Notification& notification) override;
    void windowWillClose(const Notification& notification) override;

private:
    // Identity and signing.
    void loadGitUserInfo();
    void loadGPGConfigValues();
    void loadGitConfig();
    void controllerDidReloadGlobalConfig(const ErrorPtr& error);
    void loadUserProfiles();
    void updateGravatarImageView();
    void updateUserProfilesMenu();
    void updateGlobalConfigIfNeeded();
    void controlTextDidEndEditing();
    void toggleSetGPGSigningEnabled();
    void toggleEnsureKeyEmailMatchesCommitterEmail();
    void updateUserWithSelectedProfile(const std::shared_ptr<VLGitUserProfile>& profile);
    void addUserProfileWithDescription();
    void showError(const ErrorPtr& error);
    void showWriteError(const ErrorPtr& error);
    std::function<void(const ErrorPtr&)> writeErrorHandler();
    void updateEnablingStates();

    // Keys.
    void loadGPGKeys();
    void updateKeySelectionObjects();
    void selectGPGKey(int index);
    void createGPGKey();
    void validateGPGKeyEmailMatchesGitUserEmail();
    void showGPGKeyEmailDoesNotMatchGitUserEmailAlert();

    // Whether an answer may still reach the pane: not once it is going, when its queues' shutdown
    // runs the main queue while the members the answers fill may already be gone.
    static bool isAlive(const QPointer<VLUserPreferencesGitConfigViewController>& self);

    // Executables.
    OperationQueue& probeQueue();
    void configureMinimumRequiredVersionTexts();
    void reloadGitBinaries();
    void loadGitBinaries();
    void controllerDidLoadGitBinaries();
    void updateGitBinaryItems(const QList<std::pair<QString, QString>>& entries);
    void selectGitBinary(int index);
    void showOpenDialogueForCustomGitBinary();
    // Opens in the folder of the current executable.
    void showOpenPanel(const QString& currentPath, KDOpenPanel::URLValidator validator,
                       std::function<void(const std::optional<QUrl>& chosen)> completion);
    void reloadGPGBinaries();
    void loadGPGBinaries();
    void controllerDidLoadGPGBinaries();
    void updateGPGBinaryItems(const QList<std::pair<QString, QString>>& entries);
    void validateGPGInstallation();
    void controllerDidValidateGPGInstallation(const ErrorPtr& error);
    void selectGPGBinary(int index);
    void setGPGBinaryAsDefault(const QString& path);
    void showOpenDialogueForCustomGPGBinary();
    void showGPGInstallationValidationError();

    // Compare tools.
    void loadCompareTools();
    void keepBackupCheckboxDidChange();

    void startObservers();
    void stopObservers();

    QString m_gitConfigUsername;
    QString m_gitConfigEmail;
    QString m_gitConfigGPGKey;
    bool m_gpgSigningEnabled = false;
    bool m_ensureKeyEmailMatchesCommitterEmail = true;
    bool m_keyEmailMatchesCommitterEmail = true;
    QList<std::shared_ptr<VLGitUserProfile>> m_userProfiles;
    std::shared_ptr<VLGitUserProfile> m_selectedUserProfile;
    QList<std::shared_ptr<VLGPGKey>> m_gpgKeys;
    VLGPGKeySelectionItemController m_keySelectionItemController;
    std::unique_ptr<VLGitUserProfilesMenuController> m_userProfilesMenuController;
    std::unique_ptr<OperationQueue> m_compareToolQueue;
    std::unique_ptr<OperationQueue> m_probeQueue;
    bool m_isBeingDestroyed = false;
    std::unique_ptr<VLGitBinaryController> m_gitBinaryController;
    std::unique_ptr<KDOpenPanel> m_openPanel;
    ErrorPtr m_gpgValidationError;

    std::unique_ptr<VLGitGlobalConfigObserver> m_gitConfigObserver;
    ObserverToken m_userProfilesToken;
    std::unique_ptr<VLGPGKeyObserver> m_gpgKeyObserver;
    ObserverToken m_gpgDefaultBinaryToken;
    ObserverToken m_gpgBinariesToken;
    bool m_isUpdatingControls = false;
    bool m_hasRefusedEdit = false;
    // The configuration git could not read is said under the fields until a reading succeeds.
    bool m_showsReadError = false;

    QPointer<QLineEdit> m_gitGlobalUsernameTextField;
    QPointer<QLineEdit> m_gitGlobalEmailTextField;
    QPointer<QLabel> m_errorLabel;
    QPointer<VLAvatarImageButton> m_gravatarImageButton;
    QPointer<QMenu> m_userProfilesMenu;
    QPointer<QComboBox> m_gitBinariesPopUp;
    QPointer<QLabel> m_minimumRequiredGitVersionLabel;
    QPointer<QComboBox> m_gpgBinariesPopUp;
    QPointer<QLabel> m_minimumRequiredGPGVersionLabel;
    QPointer<QPushButton> m_gpgInstallationWarningButton;
    QPointer<QComboBox> m_gpgKeySelectionPopUp;
    QPointer<QCheckBox> m_gpgSigningEnabledButton;
    QPointer<QCheckBox> m_keyEmailCheckButton;
    QPointer<QPushButton> m_keyEmailWarningButton;
    QPointer<VLCompareToolPopUpButton> m_diffToolPopUp;
    QPointer<VLCompareToolPopUpButton> m_mergeToolPopUp;
    QPointer<QCheckBox> m_keepBackupButton;
};
