#pragma once

#include "VLGitCommit.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemLoadingConfiguration.h"
#include "VLViewController.h"

#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QTimer;
class VLGitRepository;
class VLHistoryCommitListModel;
class VLHistoryItemController;
class VLHistoryMenuGenerator;

// The commit list of a History view: a search field over the list, the list of commits with their
// graph, refs, author, date and hash, loaded page by page as it is scrolled, and the context menu
// of the selected commits. The selection is kept by hash across reloads.
class VLHistoryCommitListViewController : public VLViewController, public VLHistoryItemControllerDelegate {
    Q_OBJECT
public:
    using SelectionHandler = std::function<void(const QList<VLGitCommit>& commits)>;

    explicit VLHistoryCommitListViewController(std::shared_ptr<VLGitRepository> repository,
                                               QObject* parent = nullptr);
    ~VLHistoryCommitListViewController() override;

    // The refs shown when nothing is searched; empty: every branch, remote branch and tag.
    void setRevisions(const QStringList& revisions);
    // Loads the list again, as many commits as are shown, keeping the selection.
    void reloadCommits();
    VLHistoryItemController& itemController() const { return *m_itemController; }
    QListView* commitListView();
    QLineEdit* searchField();
    QComboBox* searchKindButton();
    QLabel* statusLabel();
    // In list order.
    QList<VLGitCommit> selectedCommits() const;
    // False when the commit is not shown.
    bool selectCommitWithHash(const QString& commitHash);
    void setSelectionHandler(SelectionHandler handler) { m_selectionHandler = std::move(handler); }
    // Made when the menu is about to open, for the commits it acts on.
    VLHistoryMenuGenerator& menuGenerator();

    void historyItemControllerDidReloadItems(VLHistoryItemController& controller) override;
    void historyItemControllerDidInsertItems(VLHistoryItemController& controller, qsizetype first,
                                             qsizetype count) override;
    void historyItemControllerDidChangeLoadingState(VLHistoryItemController& controller) override;
    void historyItemControllerDidCountCommits(VLHistoryItemController& controller) override;

protected:
    QWidget* loadView() override;

private:
    void applySearch();
    void showContextMenu(const QPoint& position);
    void updateStatus();
    void selectionDidChange();
    VLHistoryItemLoadingConfiguration currentConfiguration() const;
    void copyRevisionsToClipboard(QObject* sender);
    void copyCommitInfoToClipboard(QObject* sender);

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::unique_ptr<VLHistoryItemController> m_itemController;
    QStringList m_revisions;
    VLHistoryCommitListModel* m_model = nullptr;
    QListView* m_listView = nullptr;
    QLineEdit* m_searchField = nullptr;
    QComboBox* m_searchKindButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QTimer* m_searchTimer = nullptr;
    std::unique_ptr<VLHistoryMenuGenerator> m_menuGenerator;
    QStringList m_selectedHashes;
    bool m_isReloading = false;
    SelectionHandler m_selectionHandler;
};
