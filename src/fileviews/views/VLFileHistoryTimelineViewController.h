#pragma once

#include "KDItemViewActions.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLFileSelectorViewControllerDelegate.h"
#include "VLHistoryItemControllerDelegate.h"

#include <QList>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class VLGitCommit;
class VLFileHistoryMenuGenerator;
class VLFileSelectorViewController;
class VLHistoryItemController;

// The commits that changed one file on any branch, remote branch or tag, newest first, under a
// heading per month, as a timeline (its line, a node per commit, the author's avatar): 50 at first
// and 50 more whenever the list is scrolled to its end, narrowed by a search (message, commit
// hash, author or committer), which drops the line. The opening revision's commit is selected when
// listed, else the newest; the selection follows its commit's hash across reloads; a failed load
// says why. Renames are not followed: the list ends where the file got its name. The file's name
// above the list opens a file selector of HEAD's files, whose choice shows that file's history.
class VLFileHistoryTimelineViewController : public VLAbstractRepositoryViewController,
                                            private VLHistoryItemControllerDelegate,
                                            private VLFileSelectorViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr qsizetype PageSize = 50;

    explicit VLFileHistoryTimelineViewController(QObject* parent = nullptr);
    ~VLFileHistoryTimelineViewController() override;

    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    enum class SearchFilter { Message, CommitHash, Author, Committer };
    // An empty text lists every commit of the file; a commit hash that is not 5 to 64 hex digits
    // lists none.
    void setSearch(SearchFilter filter, const QString& text);

    QTreeWidget* timelineView() const { return m_timelineView; }
    QToolButton* fileSelectorButton() const { return m_fileSelectorButton; }
    VLFileSelectorViewController& fileSelectorViewController();
    void showFileSelector();
    // "12 commits" once counted; the error of a failed load; empty while loading.
    QString statusText() const;
    VLHistoryItemController* itemController() const { return m_itemController.get(); }
    // The selected commit, if any, and the handler told whenever it changes.
    std::optional<VLGitCommit> selectedCommit() const;
    void setSelectionHandler(std::function<void()> handler) { m_selectionHandler = std::move(handler); }
    bool selectCommitWithHash(const QString& commitHash);
    // Where the selected commit's file is read: the commit, or its first parent once the commit
    // is found to have deleted the file (a deleted file has no text nor blame there).
    const QString& fileRevisionOfSelectedCommit() const { return m_fileRevision; }
    // The next page, as scrolling to the end asks for it.
    void loadMoreCommits();
    // Reads the list again where refs moved (a commit made in a terminal): the rows shown and the
    // selection stay until the new ones come.
    void reloadCommits();
    bool validateUserInterfaceItem(QAction* item) override;
    // The rows' context menu.
    VLFileHistoryMenuGenerator& menuGenerator();
    // Fills the menu for the selected commit and validates it; false without a selected commit.
    bool prepareMenuForSelectedCommit();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

private:
    // Empty for a commit not listed and for a root commit.
    QString parentRevisionOfCommit(const QString& commitHash) const;
    void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override;
    void historyItemControllerDidInsertItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype count) override;
    void historyItemControllerDidChangeLoadingState(VLHistoryItemController& controller) override;
    void historyItemControllerDidCountCommits(VLHistoryItemController& controller) override;
    void fileSelectorDidSelectFile(const QString& filePath) override;
    void reloadConfiguration();
    void rebuildRows();
    // The list's items for the item controller's rows from `first` on.
    QList<QTreeWidgetItem*> rowItems(qsizetype first) const;
    QTreeWidgetItem* emptyRowItem() const;
    void addRows(const QList<QTreeWidgetItem*>& rows);
    void updateStatus();
    void selectionDidChange();
    std::optional<VLGitCommit> commitOfItem(const QTreeWidgetItem* item) const;
    // Fills the menu for that commit, its file read at fileRevision (none: not known yet), and
    // validates it.
    void prepareMenuForCommit(const VLGitCommit& commit, const std::optional<QString>& fileRevision);
    // The menu of the clicked row, or of the current row when the key asks.
    void showContextMenu(const QPoint& position);
    void findFileRevisionOfSelectedCommit(const VLGitCommit& commit);
    // Tells the handler, on the main thread, where the commit's file is read: the commit, or its
    // first parent when the commit deleted the file.
    void lookUpFileRevisionOfCommit(const VLGitCommit& commit, std::function<void(const QString&)> handler);
    // The file's newest commit at the opening revision, which need not have changed the file.
    void findPreselectedCommit();

    QString m_filePath;
    QString m_revision;
    SearchFilter m_searchFilter = SearchFilter::Message;
    QString m_searchText;
    QString m_selectedCommitHash;
    // The file's commit at the opening revision, selected once it is listed; the revision itself
    // until git has named it.
    QString m_preselectedCommitHash;
    QString m_preselectedRevision;
    QString m_preselectedFilePath;
    bool m_isFindingPreselectedCommit = false;
    quint64 m_preselectionGeneration = 0;
    QString m_fileRevision;
    quint64 m_fileRevisionGeneration = 0;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    std::unique_ptr<VLHistoryItemController> m_itemController;
    std::unique_ptr<VLFileHistoryMenuGenerator> m_menuGenerator;
    std::unique_ptr<VLFileSelectorViewController> m_fileSelectorViewController;
    std::function<void()> m_selectionHandler;
    bool m_isRebuilding = false;
    // The selection handler was last told of a selected commit, not of none.
    bool m_showsSelectedCommit = false;
    bool m_showsCurrentQuery = false;
    // The rows of an unsearched query are joined by the timeline's line.
    bool m_drawsTimeline = false;
    QToolButton* m_fileSelectorButton = nullptr;
    KDItemViewActions<QTreeWidget>* m_timelineView = nullptr;
    QLabel* m_statusLabel = nullptr;
};
