#pragma once

#include "VLNavigableViewController.h"
#include "VLSearchControllerDelegate.h"

#include <QList>
#include <QPointer>
#include <memory>

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class VLEmptyViewController;
class VLGitStash;
class VLHistoryCommitDetailViewController;
class VLRepositoryStashesTouchBarController;
class VLSearchController;
class VLStashesMenuGenerator;
class VLStashesSearchScopeConfiguration;

inline constexpr char VLStashesNavigationIdentifier[] = "mainView.Repository.Stashes";

// The repository's stashes, newest first, with their message, branch and date, beside the selected
// stash's changes (or a placeholder that counts the selected stashes and offers to delete them),
// and the commands on them: save a new one, apply the selected one, delete the selected ones (also
// from its Touch Bar and along the responder chain: "applyStash:", "deleteStashes:", "delete:"). The list
// follows the stash records; the stashes are reloaded when the view first appears. While it is
// shown, the window's search field keeps the stashes whose own message holds the text. A stash row
// can be dragged (onto the sidebar's working copy, which applies it).
class VLStashesViewController : public VLNavigableViewController, public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLStashesViewController(QObject* parent = nullptr);
    ~VLStashesViewController() override;

    QList<std::shared_ptr<VLGitStash>> selectedStashes() const;
    // What a context menu at the row acts on: the selection when the row is selected, else the row.
    QList<std::shared_ptr<VLGitStash>> affectedStashesAtRow(int row) const;
    VLStashesMenuGenerator& menuGenerator();
    QTreeWidget* stashesList() const;
    // The pane on the right: the stash's changes, or the placeholder.
    QWidget* currentDetailView() const;
    VLEmptyViewController& emptySelectionViewController();
    // The selected stash as a stash commit, with its apply and delete buttons.
    VLHistoryCommitDetailViewController& stashViewController();

    // "Stashes (3 Stashes)".
    QString windowSubtitle() const override;
    VLTouchBarController* contentTouchBarController() override;
    // Apply while exactly one stash is affected and the stash commands allow it, delete ("deleteStashes:",
    // "delete:") while any is: those a context-menu item or the stash pane's buttons carry, else the selected
    // ones.
    bool validateUserInterfaceItem(QAction* item) override;
    // A stash's detail is shown.
    bool showsChangeset() const override;

    void repositoryDidUpdateStashes(const Notification& notification) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;

    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reloadList();
    void updateButtons();
    bool isApplyStashEnabled() const;
    void updateDetailView();
    QList<std::shared_ptr<VLGitStash>> stashesOfSender(const QObject* sender) const;
    void applyStash(const QList<std::shared_ptr<VLGitStash>>& stashes);
    void deleteStashes(const QList<std::shared_ptr<VLGitStash>>& stashes);
    void showContextMenu(const QPoint& position);
    void dragStashAtRow(int row);

    QList<std::shared_ptr<VLGitStash>> m_stashes;
    QPointer<QTreeWidget> m_stashesList;
    QPoint m_pressPosition;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_applyButton;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QStackedWidget> m_detailStack;
    std::unique_ptr<VLHistoryCommitDetailViewController> m_stashViewController;
    std::unique_ptr<VLEmptyViewController> m_emptySelectionViewController;
    std::unique_ptr<VLRepositoryStashesTouchBarController> m_touchBarController;
    std::unique_ptr<VLStashesMenuGenerator> m_menuGenerator;
    std::shared_ptr<VLStashesSearchScopeConfiguration> m_searchScopeConfiguration;
    QPointer<VLSearchController> m_searchController;
    QString m_searchPattern;
    bool m_reloadedStashes = false;
};
