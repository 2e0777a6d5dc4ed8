#pragma once

#include "VLNavigableViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QPushButton;
class QTreeWidget;
class VLGitStash;
class VLRepositoryStashesTouchBarController;

inline constexpr char VLStashesNavigationIdentifier[] = "mainView.Repository.Stashes";

// The repository's stashes, newest first, with their message, branch and date, and the commands
// on them: save a new one, apply the selected one, delete the selected ones (also from its Touch
// Bar and along the responder chain: "applyStash:", "deleteStashes:"). The list follows the stash
// records; the stashes are reloaded when the view first appears.
class VLStashesViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLStashesViewController(QObject* parent = nullptr);
    ~VLStashesViewController() override;

    QList<std::shared_ptr<VLGitStash>> selectedStashes() const;
    QTreeWidget* stashesList() const;

    VLTouchBarController* contentTouchBarController() override;
    // Apply while exactly one stash is selected, delete while any is.
    bool validateUserInterfaceItem(QAction* item) override;

    void repositoryDidUpdateStashes(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    void reloadList();
    void updateButtons();
    void applySelectedStash();
    void deleteSelectedStashes();

    QList<std::shared_ptr<VLGitStash>> m_stashes;
    QPointer<QTreeWidget> m_stashesList;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_applyButton;
    QPointer<QPushButton> m_deleteButton;
    std::unique_ptr<VLRepositoryStashesTouchBarController> m_touchBarController;
    bool m_reloadedStashes = false;
};
