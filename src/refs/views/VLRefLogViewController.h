#pragma once

#include "VLGitRefLogEntry.h"
#include "VLNavigableViewController.h"
#include "VLSearchControllerDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class VLEmptyViewController;
class VLGitRef;
class VLHistoryCommitDetailViewController;
class VLRefLogItemController;
class VLRefLogSearchScopeConfiguration;
class VLRefLogTouchBarController;
class VLRefSelectorViewController;
class VLSearchController;

inline constexpr char VLRefLogNavigationIdentifier[] = "mainView.Repository.Reflog";
// Entries per page of the reflog list.
inline constexpr char VLUserDefaultsNumberOfEntriesInReflog[] = "VLUserDefaultsNumberOfEntriesInReflog";

// The reflog of HEAD or of a chosen branch or tag, newest first, a page at a time (the next page
// loads when its placeholder row comes into view), beside the selected entry's commit. The ref
// button above the list (and its Touch Bar, "showRefSelector:") opens the ref selector; a failed
// load shows its reason as a row. While it is shown, the window's search field searches the
// entries' messages.
class VLRefLogViewController : public VLNavigableViewController, public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLRefLogViewController(QObject* parent = nullptr);
    ~VLRefLogViewController() override;

    // Null for HEAD.
    const std::shared_ptr<VLGitRef>& ref() const { return m_ref; }
    // Switches to the ref's reflog (null: HEAD) from its first page.
    void setRef(const std::shared_ptr<VLGitRef>& ref);
    // The revision of the selected entry; empty when none.
    const QString& selectedRevision() const { return m_selectedRevision; }

    QListWidget* entriesList() const;
    // History's commit detail for the selected entry; null until an entry was selected.
    VLHistoryCommitDetailViewController* commitDetailViewController() const
    {
        return m_commitDetailViewController.get();
    }
    QPushButton* refButton() const;
    // The pane on the right: the commit, or the placeholder while no entry is selected.
    QWidget* currentDetailView() const;
    VLRefLogItemController& itemController();
    VLRefSelectorViewController& refSelectorViewController();
    void showRefSelector();
    // An entry's menu: a new branch or tag from its commit, resetting HEAD to it (in the head
    // branch's reflog) or cherry-picking it, its patch, its hash.
    std::unique_ptr<QMenu> contextMenuForRevision(const QString& revision);
    VLTouchBarController* contentTouchBarController() override;

    QString windowSubtitle() const override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;
    void repositoryDidUpdateRefLog(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void windowDidBecomeKey(const Notification& notification) override;

    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;

    // An entry's detail is shown.
    bool showsChangeset() const override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void reloadEntries();
    void itemsDidChange();
    void loadAdditionalEntriesIfPlaceholderIsShown();
    void selectionDidChange();
    void showContextMenu(const QPoint& position);
    void searchDidChange();

    std::shared_ptr<VLGitRef> m_ref;
    QString m_selectedRevision;
    // The chosen entry itself: several entries (a commit, checkouts, a reset) may name one commit.
    std::optional<VLGitRefLogEntry> m_selectedEntry;
    std::unique_ptr<VLRefLogItemController> m_itemController;
    std::unique_ptr<VLRefSelectorViewController> m_refSelectorViewController;
    std::unique_ptr<VLRefLogTouchBarController> m_touchBarController;
    std::shared_ptr<VLRefLogSearchScopeConfiguration> m_searchScopeConfiguration;
    QPointer<VLSearchController> m_searchController;
    QPointer<QPushButton> m_refButton;
    QPointer<QListWidget> m_entriesList;
    QPointer<QStackedWidget> m_detailStack;
    std::unique_ptr<VLEmptyViewController> m_emptySelectionViewController;
    std::unique_ptr<VLHistoryCommitDetailViewController> m_commitDetailViewController;
    // Counts the commit loads, so that only the last one is shown.
    bool m_isReloadingList = false;
};
