#pragma once

#include "KDViewController.h"
#include "VLGitRepositoryObserving.h"
#include "VLQuickActionItemControllerDelegate.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionScopeState.h"
#include "VLQuickActionsController.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class VLGitRepository;
class VLGitRepositoryObserver;
class VLQuickActionConfiguration;
class VLQuickActionItemController;
class VLQuickActionItemListModel;

// The palette: a field, the header of the active item and the rows. Typing shows the cheap rows
// at once and the expensive ones 0.3 s after the last edit; Up and Down walk the selectable rows
// without wrapping; Tab (or Right at the end of the text) lists the selected object's actions and
// Shift-Tab, Left at the start or Escape on an empty field go back; Return runs the selected row's
// action (an object's default one) through the opener and closes. Tab, Shift-Tab and Return never
// reach the focus chain. While shown, a change of the repository's refs, stashes, remotes or
// submodules lists the rows again. Main thread only.
class VLQuickActionViewController : public KDViewController,
                                    public VLQuickActionItemControllerDelegate,
                                    public VLGitRepositoryObserving {
    Q_OBJECT
public:
    VLQuickActionViewController();
    ~VLQuickActionViewController() override;

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setActionControllerDelegate(VLQuickActionsController* delegate) { m_delegate = delegate; }
    // Runs when the palette should close.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    // Passes the palette's state to its item controller; a new repository or opener resets it.
    void update() override;
    // The window was shown: reloads for the current text and focuses the field.
    void viewDidShow();
    // The window is closing: the pause in typing starts no slow load and the loads stop; the text
    // and level stay for the next opening.
    void viewWillHide();
    bool shouldUseExpensiveLoaders() const;
    // Stops the loads and closes.
    void cancel();

    VLQuickActionItemController& itemController();
    QLineEdit* inputField() const { return m_inputField; }
    QListView* tableView() const { return m_tableView; }
    QWidget* itemView() const { return m_itemView; }
    QLabel* itemTitleLabel() const { return m_itemTitle; }
    QLabel* itemSubTitleLabel() const { return m_itemSubTitle; }
    const VLQuickActionObjectItemPtr& activeItem() const { return m_activeItem; }
    bool showsActions() const { return m_showsActions; }
    QString searchText() const;

    void quickActionItemControllerDidReload(VLQuickActionItemController& controller) override;
    void quickActionItemControllerDidUpdate(VLQuickActionItemController& controller) override;

    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateStashes(const Notification& notification) override;
    void repositoryDidUpdateSubmodules(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<VLQuickActionConfiguration> configuration();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void controlTextDidChange();
    void reloadWithRule();
    void enterActionMode();
    bool leaveCurrentLevel();
    void restoreLastState();
    void moveSelection(int step);
    void performSelectedRow();
    void restoreSelection();
    bool isSelectableRow(int row) const;
    void selectRow(int row);
    int selectedRow() const;
    void setSearchText(const QString& text);
    void setActiveItem(const VLQuickActionObjectItemPtr& item);
    void reloadTable();
    void reloadForChangedRecords();

    std::shared_ptr<VLGitRepository> m_repository;
    QPointer<VLQuickActionsController> m_delegate;
    std::function<void()> m_closeHandler;
    std::shared_ptr<VLQuickActionConfiguration> m_configuration;
    std::unique_ptr<VLQuickActionItemController> m_itemController;
    VLQuickActionItemListModel* m_model = nullptr;
    QLineEdit* m_inputField = nullptr;
    QListView* m_tableView = nullptr;
    QWidget* m_itemView = nullptr;
    QLabel* m_itemIcon = nullptr;
    QLabel* m_itemTitle = nullptr;
    QLabel* m_itemSubTitle = nullptr;
    VLQuickActionObjectItemPtr m_activeItem;
    VLQuickActionObjectItemPtr m_selectedItem;
    bool m_showsActions = false;
    QList<VLQuickActionScopeState> m_scopeStack;
    QTimer m_searchDelayTimer;
    std::shared_ptr<VLGitRepositoryObserving> m_observingSelf;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;

    // The state last passed to the item controller, and the opener it came from.
    struct ViewState {
        std::shared_ptr<VLGitRepository> repository;
        bool showsActions = false;
        VLQuickActionObjectItemPtr item;
        QString searchString;
        QString openerIdentifier;
    };
    std::optional<ViewState> m_viewState;
    bool m_isUpdating = false;
};
