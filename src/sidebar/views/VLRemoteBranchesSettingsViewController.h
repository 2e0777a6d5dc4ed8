#pragma once

#include "VLSettingsPageViewController.h"

class VLGitRemote;

// The Branches page of a remote: its branches in order of relevance, each with the commit it points
// to, read only. Made again when the remotes have been reloaded, so that fetched branches show.
class VLRemoteBranchesSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLRemoteBranchesSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                    QObject* parent = nullptr);

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    void setRemote(const std::shared_ptr<VLGitRemote>& remote) { m_remote = remote; }

    void repositoryDidUpdateRemotes(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    QStringList settingsItemsKeys() const override;
    void updateViewState() override;

private:
    std::shared_ptr<VLGitRemote> m_remote;
};
