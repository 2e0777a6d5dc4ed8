#pragma once

#include "VLGitEnumerations.h"
#include "VLSettingsPageViewController.h"

class VLGitSubmodule;

// A submodule's shared configuration (".gitmodules": name, path, URL and modes, with Rename and
// Move) or its local one (the repository's own URL, with Synchronize while .gitmodules has
// another, and modes). Rebuilt when a value it shows changed.
class VLSubmoduleConfigSettingsViewController : public VLSettingsPageViewController {
    Q_OBJECT
public:
    VLSubmoduleConfigSettingsViewController(std::shared_ptr<VLGitRepository> repository,
                                            VLGitSubmoduleConfigType configType, QObject* parent = nullptr);

    VLGitSubmoduleConfigType configType() const { return m_configType; }
    bool isDefaultConfigType() const { return m_configType == VLGitSubmoduleConfigType::Gitmodules; }
    bool isLocalConfigType() const { return m_configType == VLGitSubmoduleConfigType::LocalConfig; }
    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    void setSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule) { m_submodule = submodule; }

    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() override;
    void updateViewState() override;

private:
    std::shared_ptr<VLSettingsItem> makeRemoteURLItem();
    QList<std::shared_ptr<VLSettingsItem>> makeModeItems();

    const VLGitSubmoduleConfigType m_configType;
    std::shared_ptr<VLGitSubmodule> m_submodule;
};
