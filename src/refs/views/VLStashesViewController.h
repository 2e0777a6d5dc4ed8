#pragma once

#include "VLNavigableViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class VLEmptyViewController;
class VLGitStash;
class VLHistoryCommitDetailOutlineView;
class VLRepositoryStashesTouchBarController;

inline constexpr char VLStashesNavigationIdentifier[] = "mainView.Repository.Stashes";

// The repository's stashes, newest first, with their message, branch and date, beside the selected
// stash's changes (or a placeholder that counts the selected stashes and offers to delete them),
// and the commands on them: save a new one, apply the selected one, delete the selected ones (also
// from its Touch Bar and along the responder chain: "applyStash:", "deleteStashes:", "delete:"). The list
// follows the stash records; the stashes are reloaded when the view first appears.
class VLStashesViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLStashesViewController(QObject* parent = nullptr);
    ~VLStashesViewController() override;

    QList<std::shared_ptr<VLGitStash>> selectedStashes() const;
    QTreeWidget* stashesList() const;
    // The pane on the right: the stash's changes, or the placeholder.
    QWidget* currentDetailView() const;
    VLEmptyViewController& emptySelectionViewController();

    // "Stashes (3 Stashes)".
    QString windowSubtitle() const override;
    VLTouchBarController* contentTouchBarController() override;
    // Apply while exactly one stash is selected, delete ("deleteStashes:", "delete:") while any is.
    bool validateUserInterfaceItem(QAction* item) override;

    void repositoryDidUpdateStashes(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    void reloadList();
    void updateButtons();
    void updateDetailView();
    void applySelectedStash();
    void deleteSelectedStashes();

    QList<std::shared_ptr<VLGitStash>> m_stashes;
    QPointer<QTreeWidget> m_stashesList;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_applyButton;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QStackedWidget> m_detailStack;
    QPointer<VLHistoryCommitDetailOutlineView> m_commitDetailView;
    std::unique_ptr<VLEmptyViewController> m_emptySelectionViewController;
    // The stash shown on the right, and a count of the loads so that only the last one is shown.
    QString m_shownCommitHash;
    quint64 m_commitLoadGeneration = 0;
    std::unique_ptr<VLRepositoryStashesTouchBarController> m_touchBarController;
    bool m_reloadedStashes = false;
};
