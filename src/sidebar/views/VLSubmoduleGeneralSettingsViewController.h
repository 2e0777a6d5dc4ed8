#pragma once

#include "VLSettingsPageViewController.h"

class VLGitSubmodule;

// The General tab of a submodule: a warning with "Update" while it is not initialised and one with
// "Synchronize" while its repository's origin still has an older URL, then its state (status,
// changed files, checked-out and recorded revisions) and its active configuration. Rebuilt when
// anything it shows changed, the count of changed files and the recorded commit included.
class VLSubmoduleGeneralSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    explicit VLSubmoduleGeneralSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                                      QObject* parent = nullptr);

    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    void setSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule) { m_submodule = submodule; }

    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    void updateViewState() override;

private:
    std::shared_ptr<VLGitSubmodule> m_submodule;
};
