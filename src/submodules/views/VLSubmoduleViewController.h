#pragma once

#include "VLNavigableViewController.h"

#include <QPointer>
#include <memory>

class QLabel;
class QStackedWidget;
class QTabBar;
class VLEmptyViewController;
class VLGitSubmodule;
class VLSubmoduleConfigView;
class VLSubmoduleSettingsViewControlling;

inline constexpr char VLSubmoduleSettingsNavigationIdentifier[] = "mainView.Repository.SubmoduleSettings";

// The page of the submodule the window's arguments name: the settings pages installed at start, else
// three tabs: its path, URL, state and revisions; its .gitmodules section; its section of the local
// configuration (only once it is registered there). For a submodule whose configuration, folder or Git
// directory is missing, a placeholder says so and offers Repair and Delete. It follows the submodule records
// and keeps the chosen tab from one submodule to the next.
class VLSubmoduleViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLSubmoduleViewController(QObject* parent = nullptr);
    ~VLSubmoduleViewController() override;

    // The record the arguments name, or null.
    std::shared_ptr<VLGitSubmodule> submodule() const;
    // The visible page: the details or the placeholder.
    QWidget* currentView() const;
    VLEmptyViewController& invalidSubmoduleViewController();
    // The value shown beside a label ("Status"), or empty.
    QString valueForLabel(const QString& label) const;
    // "General", ".gitmodules", ".git/config".
    QTabBar* tabBar() const;
    VLSubmoduleConfigView* configView(int tab) const;

    QString windowSubtitle() const override;
    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    // The rows' values of the submodule shown; empty without one.
    QStringList rowValues() const;
    // The configuration tabs' values, for the view state.
    QString configValues() const;

    QPointer<QStackedWidget> m_stack;
    QPointer<QWidget> m_details;
    QPointer<QLabel> m_title;
    QPointer<QTabBar> m_tabBar;
    QPointer<QStackedWidget> m_tabs;
    QList<QPointer<VLSubmoduleConfigView>> m_configViews;
    QList<std::pair<QString, QPointer<QLabel>>> m_values;
    std::unique_ptr<VLEmptyViewController> m_invalidSubmoduleViewController;
    std::unique_ptr<VLSubmoduleSettingsViewControlling> m_settingsViewController;
};
