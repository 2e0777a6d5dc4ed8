#pragma once

#include "VLSettingsPageViewController.h"
#include "ZODivLFSManager.h"

// The Git LFS tab of the repository settings: "Enable Git LFS" until it is enabled, then the
// tracked patterns with the file each comes from. The patterns are read in the background each
// time the page updates; a failed read shows its reason in a row instead of the patterns.
class VLRepositoryGitLFSSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLRepositoryGitLFSSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                      QObject* parent = nullptr);
    ~VLRepositoryGitLFSSettingsViewController() override;

    // Reads the patterns again (while Git LFS is enabled) and shows them when they changed.
    void reloadTrackingEntries();

    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    // Tracking changes announce a change of the working tree.
    void repositoryDidChangeWorkingTree(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    void updateViewState() override;
    void viewDidAppear() override;

private:
    QList<ZODivLFSTrackingEntry> m_trackingEntries;
    QString m_loadError;
    // Answers of reads started before the latest are dropped.
    quint64 m_loadGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
