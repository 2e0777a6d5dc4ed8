#pragma once

#include "VLNavigableViewController.h"

#include <QPointer>
#include <memory>

class QLabel;
class QStackedWidget;
class VLEmptyViewController;
class VLGitSubmodule;

inline constexpr char VLSubmoduleSettingsNavigationIdentifier[] = "mainView.Repository.SubmoduleSettings";

// The page of the submodule the window's arguments name: its path, URL, state and revisions, or,
// for a submodule whose configuration, folder or Git directory is missing, a placeholder saying
// so. It follows the submodule records.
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

    QString windowSubtitle() const override;
    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    // The rows' values of the submodule shown; empty without one.
    QStringList rowValues() const;

    QPointer<QStackedWidget> m_stack;
    QPointer<QWidget> m_details;
    QPointer<QLabel> m_title;
    QList<std::pair<QString, QPointer<QLabel>>> m_values;
    std::unique_ptr<VLEmptyViewController> m_invalidSubmoduleViewController;
};
