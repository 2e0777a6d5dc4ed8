#pragma once

#include "VLNavigableViewController.h"

#include <QPointer>
#include <memory>

class VLGitRemote;
class VLRemoteBranchesSettingsViewController;
class VLRemoteGeneralSettingsViewController;
class VLSettingsTabsView;

inline constexpr char VLRemoteSettingsNavigationIdentifier[] = "mainView.Repository.RemoteSettings";

// The page of the remote the window's arguments name: its General and Branches tabs, each made
// once, given the remote whenever the window names another.
class VLRemoteViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLRemoteViewController(QObject* parent = nullptr);
    ~VLRemoteViewController() override;

    // The record the arguments name, or null.
    std::shared_ptr<VLGitRemote> remote() const;
    int selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(int type);
    VLSettingsTabsView* tabsView() const;
    VLRemoteGeneralSettingsViewController& generalSettingsViewController();
    VLRemoteBranchesSettingsViewController& branchesSettingsViewController();

    QString windowSubtitle() const override;
    void argumentsDidChange() override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    QPointer<VLSettingsTabsView> m_tabsView;
    std::unique_ptr<VLRemoteGeneralSettingsViewController> m_generalSettingsViewController;
    std::unique_ptr<VLRemoteBranchesSettingsViewController> m_branchesSettingsViewController;
    int m_selectedContentViewType = 0;
};
