/*
 * Declares the controller that switches between the repository's settings pages. The selected type
 * is a plain number that doubles as the tab index, and selection by index, by click or from code
 * goes through one setter. The tab bar belongs to the widget tree and is merely watched here,
 * while the pages are owned by this controller.
 */
#pragma once

#include "VLNavigableViewController.h"

#include <QPointer>
#include <memory>

// Forward declarations suffice for the pointers below; the full types are needed where the pages
// are made and destroyed.
class VLRepositoryGeneralSettingsViewController;
class VLRepositoryGitFlowSettingsViewController;
class VLRepositoryGitLFSSettingsViewController;
class VLRepositoryIgnoresViewController;
class VLSettingsTabsView;

inline constexpr char VLRepositorySettingsNavigationIdentifier[] = "mainView.Repository.Settings";

// The repository's settings: five tabs (General, Git LFS, Git Flow, Ignores, Excludes), each page
// made when first chosen and kept.
class VLRepositorySettingsViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    // The values are the tabs' positions, so they must stay consecutive from 0 and in the order of
    // the titles.
    enum ContentViewType { General = 0, GitLFS = 1, GitFlow = 2, Ignores = 3, Excludes = 4 };

    explicit VLRepositorySettingsViewController(QObject* parent = nullptr);
    // Defined in the .cpp file, where the page classes are complete; a unique_ptr cannot delete an
    // incomplete type.
    ~VLRepositorySettingsViewController() override;

    int selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(int type);
    void showContentViewWithIndex(int index) override { setSelectedContentViewType(index); }
    VLSettingsTabsView* tabsView() const;
    // The page of a tab, made on first use; null outside 0 to 4.
    KDViewController* contentViewController(int type);

    QString windowSubtitle() const override;

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    // Deleted with its parent view, upon which the pointer turns null by itself.
    QPointer<VLSettingsTabsView> m_tabsView;
    // This and the pages below are created without a QObject parent, so the unique_ptr is their
    // sole owner. Null means that the tab has not been opened yet.
    std::unique_ptr<VLRepositoryGeneralSettingsViewController> m_generalSettingsViewController;
    std::unique_ptr<VLRepositoryGitLFSSettingsViewController> m_gitLFSSettingsViewController;
    std::unique_ptr<VLRepositoryGitFlowSettingsViewController> m_gitFlowSettingsViewController;
    std::unique_ptr<VLRepositoryIgnoresViewController> m_ignoresViewController;
    std::unique_ptr<VLRepositoryIgnoresViewController> m_excludesViewController;
    int m_selectedContentViewType = General;
};
