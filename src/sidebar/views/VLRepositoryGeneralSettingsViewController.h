#pragma once

#include "NotificationCenter.h"
#include "VLSettingsPageViewController.h"

#include <QList>
#include <functional>

class VLGPGKey;

// The General tab of the repository settings: name, folder, description and committer identity,
// and while the identity is complete and a gpg executable is known, whether commits are signed and
// with which key. The buttons run the repository controller's commands, each an undo step; "No
// GPG Key" removes the configured key, "GPG Key Not Found" leaves it, "Create GPG Key…" (while no
// key has the identity's address) makes one and sets it. The avatar's menu offers the user
// profiles for the identity.
class VLRepositoryGeneralSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLRepositoryGeneralSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                       QObject* parent = nullptr);
    ~VLRepositoryGeneralSettingsViewController() override;

    // A name, an e-mail address and a gpg executable.
    bool canSelectGPGKey() const;
    // The repository's signing key is one gpg keeps but does not sign with.
    bool signingKeyCannotSign() const;

    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidChange(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    void updateViewState() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    std::shared_ptr<VLSettingsItem> makeGPGKeyItem();
    void createGPGKey();
    // What a command of the page runs when git refuses its write.
    std::function<void()> showConfigurationAgain();

    QList<std::shared_ptr<VLGPGKey>> m_gpgKeys;
    ObserverToken m_gpgKeysObserver;
    ObserverToken m_gpgBinaryObserver;
};
