/*
 * Declares the controller behind a submodule's tabbed settings, which hands itself out as the
 * settings page through VLSubmoduleSettingsViewControlling. It passes its one repository to the
 * pages and owns them through unique pointers that stay null until an accessor first builds the
 * page, so code here should reach a page through its accessor.
 */
#pragma once

#include "VLSubmoduleSettingsViewControlling.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class VLGitRepository;
class VLSettingsTabsView;
class VLSubmoduleConfigSettingsViewController;
class VLSubmoduleGeneralSettingsViewController;

// The settings of one submodule in three tabs: General, its shared and its local configuration.
// The pages are made once and handed each submodule the submodule view shows.
class VLSubmoduleDetailViewController : public VLViewController, public VLSubmoduleSettingsViewControlling {
    Q_OBJECT
public:
    explicit VLSubmoduleDetailViewController(std::shared_ptr<VLGitRepository> repository,
                                             QObject* parent = nullptr);
    // Defined in the source file, where the page classes are complete; the unique pointers could
    // not destroy types that are merely declared above.
    ~VLSubmoduleDetailViewController() override;

    KDViewController& settingsViewController() override { return *this; }
    void setSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule) override;
    int selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(int type);
    VLSettingsTabsView* tabsView() const;
    VLSubmoduleGeneralSettingsViewController& generalSettingsViewController();
    VLSubmoduleConfigSettingsViewController& configSettingsViewController(int type);

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    KDViewController& page(int type);

    const std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitSubmodule> m_submodule;
    // Owned by the widget tree, not by this class; the guard turns null when the view is deleted.
    QPointer<VLSettingsTabsView> m_tabsView;
    std::unique_ptr<VLSubmoduleGeneralSettingsViewController> m_generalSettingsViewController;
    std::unique_ptr<VLSubmoduleConfigSettingsViewController> m_sharedSettingsViewController;
    std::unique_ptr<VLSubmoduleConfigSettingsViewController> m_localSettingsViewController;
    // 1 is the shared and 2 the local configuration; page() takes any other value as General.
    int m_selectedContentViewType = 0;
};
