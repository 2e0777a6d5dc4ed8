#pragma once

#include "VLSettingsPageViewController.h"

// The Git Flow tab of the repository settings: whether git-flow is set up, and while it is, its
// branch names and prefixes, read only. Enabling, configuring and disabling go along the responder
// chain to the window, which runs the git-flow commands.
class VLRepositoryGitFlowSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLRepositoryGitFlowSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                       QObject* parent = nullptr);

    void repositoryDidUpdate(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    QStringList settingsItemsKeys() const override;
    void updateViewState() override;
};
