#pragma once

#include "NotificationCenter.h"
#include "VLGitCommit.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemLoadingConfiguration.h"
#include "VLHistoryLoadingDisplay.h"
#include "VLHistorySearchFilterContainerViewController.h"
#include "VLHistorySearchScopeConfiguration.h"
#include "VLHistoryViewSettings.h"
#include "VLSearchControllerDelegate.h"
#include "VLViewController.h"

#include <QElapsedTimer>
#include <QModelIndexList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class QToolButton;
class VLGitRef;
class VLGitRepository;
class VLHistoryCommitDayItemController;
class VLHistoryCommitListModel;
class VLHistoryCommitListView;
class VLHistoryItemController;
class VLHistoryCommitListBaseBranchHeaderViewController;
class VLHistoryMenuGenerator;
class VLHistoryViewSettingsMenuController;
class VLRefControl;
class VLSearchController;
class VLGPGSignaturePopoverViewController;
class VLPopover;
class QMenu;

// The commit list of a History view: the list of commits with their graph, refs, author, date and
// hash, loaded page by page as it is scrolled, narrowed by the History scope's tokens of the
// window's search field, and the context menu of the selected commits. The selection is kept by
// hash across reloads.
class VLHistoryCommitListViewController : public VLViewController,
                                          public VLHistoryItemControllerDelegate,
                                          public VLSearchControllerDelegate,
                                          private VLHistorySearchFilterContainerViewControllerDelegate {
    Q_OBJECT
public:
    using SelectionHandler = std::function<void(const QList<VLGitCommit>& commits)>;
    using RevisionsHandler = std::function<void()>;
    // What a click on a tag's badge does, with the badge's rectangle in the view; the refs area sets
    // it at start-up.
    using TagBadgeHandler = std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                                               const QString& tagName, const QRect& rect, QWidget& view)>;
    static void setTagBadgeHandler(TagBadgeHandler handler);

    explicit VLHistoryCommitListViewController(std::shared_ptr<VLGitRepository> repository,
                                               QObject* parent = nullptr);
    ~VLHistoryCommitListViewController() override;

    // The refs shown when nothing is searched; empty: every branch, remote branch and tag.
    void setRevisions(const QStringList& revisions);
    // Shows these refs' history instead, as the ref control's menu does; empty: all refs.
    void showRefs(const QStringList& revisions);
    // The shown refs, with a menu to show all refs or to pick one with the ref selector.
    VLRefControl* refControl();
    // The full names of the refs listed; empty: all refs.
    const QStringList& revisions() const { return m_revisions; }
    // The refs the ref control names, a shown branch's tracked branch left out; empty: all refs.
    QList<std::shared_ptr<VLGitRef>> shownRefs() const;
    // Told each time other refs are shown.
    void setRevisionsHandler(RevisionsHandler handler) { m_revisionsHandler = std::move(handler); }
    // Told each time the number of listed commits is known, or unknown again.
    void setCommitCountHandler(RevisionsHandler handler) { m_commitCountHandler = std::move(handler); }
    // Loads the list again, as many commits as are shown, keeping the selection.
    void reloadCommits();
    VLHistoryItemController& itemController() const { return *m_itemController; }
    // The days of the listed commits, reloaded with the list.
    VLHistoryCommitDayItemController& dayItemController() const { return *m_dayItemController; }
    QTableView* commitListView();
    // The row of a commit as the list shows it (which may still be the rows of the last query).
    std::optional<int> rowOfCommitHash(const QString& commitHash);
    // The History's scope of the window's search field, registered while the list is on screen.
    VLHistorySearchScopeConfiguration& searchScopeConfiguration();
    // Makes the History the window's search scope and gives the search field the focus.
    void activateSearch();
    // The scope's tokens the list is narrowed by.
    QList<VLSearchToken> searchTokens() const;
    QLabel* statusLabel();
    // Shown while the list compares its branch with a base branch; null otherwise.
    VLHistoryCommitListBaseBranchHeaderViewController* baseBranchHeaderViewController() const
    {
        return m_baseBranchHeader.get();
    }
    // Opens the view settings menu.
    QToolButton* settingsButton();
    // The settings the list shows, taken anew at each change of the stored ones.
    const VLHistoryViewSettings& viewSettings() const { return m_viewSettings; }
    // In list order.
    QList<VLGitCommit> selectedCommits() const;
    // False when the commit is not shown.
    bool selectCommitWithHash(const QString& commitHash);
    // Selects the commit once it is listed, loading more pages until it is or the list ends; the
    // list then takes the focus.
    void revealCommitWithHash(const QString& commitHash);
    void setSelectionHandler(SelectionHandler handler) { m_selectionHandler = std::move(handler); }
    // Made when the menu is about to open, for the commits it acts on.
    VLHistoryMenuGenerator& menuGenerator();
    // Shows the signature of the row whose mark was clicked.
    VLGPGSignaturePopoverViewController& signaturePopoverViewController();
    // Whether the list shows the checked-out branch (alone, or with the branch it tracks), as the
    // repository's branches stand now: only then may its commits be rewritten.
    bool showsHeadBranch() const;
    // Whether the commits are the checked-out branch's own: it shows, or its commit reaches every one
    // through the rows listed, whichever branches the list shows besides.
    bool areHeadBranchCommits(const QList<VLGitCommit>& commits) const;
    // HEAD's commit as the repository's records hold it and as the rows show it (git's, as the list
    // was read): for a moment after HEAD moved the two differ, and neither is picked onto HEAD.
    // Listing a detached HEAD's own history, every row is HEAD's.
    QStringList headCommitHashes() const;
    // Those and the ones of the commits that HEAD's branch has.
    QStringList headCommitHashesAmong(const QList<VLGitCommit>& commits) const;
    // Whether any of the commits is listed as one only the upstream has, not on the branch.
    bool includesBehindCommit(const QList<VLGitCommit>& commits) const;
    // Whether `tracking` names a branch whose tracked branch is `tracked`.
    bool revisionTracks(const QString& tracking, const QString& tracked) const;
    // The ref a shown revision names: a full ref name, or a detached HEAD's commit hash.
    std::shared_ptr<VLGitRef> refForRevision(const QString& revision) const;
    // Edit ▸ Copy ("copy:") needs a selected commit.
    bool validateUserInterfaceItem(QAction* item) override;

    void historyItemControllerWillReloadItems(VLHistoryItemController& controller) override;
    void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override;
    void historyItemControllerDidInsertItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype count) override;
    void historyItemControllerDidSettleItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype oldRowCount) override;
    void historyItemControllerDidChangeLoadingState(VLHistoryItemController& controller) override;
    void historyItemControllerDidCountCommits(VLHistoryItemController& controller) override;

    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    // The bars over the rows; made with the view.
    VLHistorySearchFilterContainerViewController* filterContainerViewController() const
    {
        return m_filterContainer.get();
    }

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

private:
    // The commits of those rows in list order, without the rows that hold no commit.
    QList<VLGitCommit> commitsAtRows(QModelIndexList rows) const;
    QSet<QString> commitHashesReachedFromHeadBranch(const QList<VLGitCommit>& commits) const;
    // A drop of the commits onto the parent row or above the row (squash, fixup or move), only while
    // the list shows the checked-out branch; asked first whether it may be dropped there.
    bool dropCommits(const QStringList& commitHashes, int row, const QModelIndex& parent, bool perform);
    void applySearch();
    void searchTokensDidChange();
    void filterContainerViewControllerDidUpdate() override;
    void showContextMenu(const QPoint& position);
    void updateStatus();
    void updateRefControl();
    void showRefSelector();
    void viewSettingsDidChange(const VLHistoryViewSettings& viewSettings);
    // Heights of the rows from `first` on: headings are lower than commits. From 0, the rows that
    // were headings before a reload are commits' again first.
    void updateRowHeights(qsizetype first);
    // Branches are compared when the settings ask and the list shows one or two refs.
    bool comparesBranches() const;
    // While branches are compared: the range of the commits the shown branch has beyond the other.
    std::optional<QString> comparedRange() const;
    void updateBaseBranchHeader();
    void continueRevealingCommit();
    // Shows what the loading display asks for and waits for its next deadline.
    void updateLoadingDisplay();
    void selectionDidChange();
    // Selects the rows of the commits last selected, wherever they are now; the first commit
    // when none of them is listed.
    void reselectSelectedCommits();
    // Before new rows replace those shown: the commit to keep in its place on screen.
    void rememberScrollAnchor();
    void restoreScrollAnchor();
    // What the user chose the list to show: its refs and its search. The other settings (the
    // graph, the order, the groups) only rearrange those commits.
    QStringList shownScope() const;
    VLHistoryItemLoadingConfiguration currentConfiguration() const;
    void copyRevisionsToClipboard(QObject* sender);
    void copyCommitInfoToClipboard(QObject* sender);

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::unique_ptr<VLHistoryItemController> m_itemController;
    const std::unique_ptr<VLHistoryCommitDayItemController> m_dayItemController;
    QStringList m_revisions;
    // The shown refs that were found in the repository at a reload: one of them missing later was
    // deleted, not yet loaded.
    QSet<QString> m_foundRevisions;
    VLHistoryCommitListModel* m_model = nullptr;
    VLHistoryCommitListView* m_listView = nullptr;
    std::shared_ptr<VLHistorySearchScopeConfiguration> m_searchScopeConfiguration;
    QPointer<VLSearchController> m_searchController;
    std::unique_ptr<VLHistorySearchFilterContainerViewController> m_filterContainer;
    VLRefControl* m_refControl = nullptr;
    QMenu* m_refMenu = nullptr;
    QLabel* m_statusLabel = nullptr;
    QTimer* m_searchTimer = nullptr;
    VLHistoryLoadingDisplay m_loadingDisplay;
    QElapsedTimer m_loadingDisplayClock;
    QTimer* m_loadingDisplayTimer = nullptr;
    bool m_showsLoadingRow = false;
    QToolButton* m_settingsButton = nullptr;
    VLHistoryViewSettingsMenuController* m_settingsMenuController = nullptr;
    VLHistoryViewSettings m_viewSettings;
    ObserverToken m_viewSettingsObserver;
    std::unique_ptr<VLHistoryCommitListBaseBranchHeaderViewController> m_baseBranchHeader;
    class QVBoxLayout* m_layout = nullptr;
    std::unique_ptr<VLHistoryMenuGenerator> m_menuGenerator;
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_signaturePopoverViewController;
    std::unique_ptr<VLPopover> m_signaturePopover;
    QStringList m_selectedHashes;
    // The commit the keys move on from, kept by hash across reloads as the selection is.
    QString m_currentCommitHash;
    // The list chose its first commit itself and nobody chose another since.
    bool m_hasChosenFirstCommitItself = false;
    // The commit that stays where it was on screen while a reload replaces the rows: the selected
    // one when it shows, else the top one.
    struct ScrollAnchor {
        QString commitHash;
        int y = 0;
        // A list at its top stays there, so that what a reload brings on top shows.
        bool wasAtTop = false;
    };
    std::optional<ScrollAnchor> m_scrollAnchor;
    // The first commit chosen, where it shows on screen; none when it is out of sight.
    std::optional<ScrollAnchor> chosenCommitInSight() const;
    // Other refs or another search start again at the top once their rows show.
    QStringList m_shownScope;
    bool m_scrollsToTopWhenShown = false;
    // The rows drawn at a heading's height, which a reload may give to commits.
    QList<int> m_headingRows;
    bool m_isReloading = false;
    // The commit to select once a page brings it; empty for none.
    QString m_commitHashToReveal;
    // Whether the rows are read once more when they turn out not to hold the commit to reveal.
    bool m_reloadsToRevealCommit = false;
    // Whether the list takes the focus once it shows that commit: a commit asked for, not the chosen
    // one kept across a reload while the user types elsewhere (in the search field).
    bool m_revealTakesFocus = false;
    SelectionHandler m_selectionHandler;
    RevisionsHandler m_revisionsHandler;
    RevisionsHandler m_commitCountHandler;
};
