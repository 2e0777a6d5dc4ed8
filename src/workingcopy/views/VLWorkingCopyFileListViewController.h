#pragma once

#include "NotificationCenter.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingTreeViewSettings.h"

#include <QSet>

class QLineEdit;
class QModelIndex;
class VLGitRepositoryController;
class VLWorkingCopyFileListModel;
class VLWorkingCopyFileListViewControllerDelegate;
class VLWorkingCopyOutlineView;
class VLWorkingTreeViewSettingsMenuGenerator;

// The working copy's files as a list of paths or a folder tree, each row with its staging check
// box: a click on the box, or Space, stages or unstages (the box shows the asked state, disabled,
// until the status has reloaded); files drag out to other applications; the filter field narrows
// the rows to the paths that contain its text. Rows keep their selection and expansion across
// reloads by their paths. Main thread only.
class VLWorkingCopyFileListViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLWorkingCopyFileListViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                 QObject* parent = nullptr);
    ~VLWorkingCopyFileListViewController() override;

    void setDelegate(VLWorkingCopyFileListViewControllerDelegate* delegate) { m_delegate = delegate; }
    VLWorkingCopyOutlineView* outlineView() const { return m_outlineView; }
    QLineEdit* filterField() const { return m_filterField; }
    VLWorkingCopyFileListModel* model() const { return m_model; }
    VLWorkingTreeViewSettingsMenuGenerator* viewSettingsMenuGenerator() const
    {
        return m_viewSettingsMenuGenerator;
    }
    const VLWorkingTreeViewSettings& viewSettings() const { return m_viewSettings; }
    bool isLocked() const { return m_locked; }

    // The entries of the selected rows, in row order.
    QList<VLGitWorkingTreeEntry> selectedObjects() const;
    QList<QModelIndex> selectedRowIndexes() const;
    void selectEntryWithPath(const QString& path);

    // Space: stages the selection when any of it can be staged, else unstages it.
    void toggleStaging();
    void stageEntries(const QList<VLGitWorkingTreeEntry>& entries, const QList<QModelIndex>& rows);
    void unstageEntries(const QList<VLGitWorkingTreeEntry>& entries, const QList<QModelIndex>& rows);
    void reloadItems();
    void updateViewSettings();

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidFinishCommit(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<VLGitRepositoryController> repositoryController() const;
    void stagingCheckboxClicked(const QModelIndex& index, bool stage);
    void selectionDidChange();

    VLWorkingCopyFileListViewControllerDelegate* m_delegate = nullptr;
    VLWorkingTreeViewSettings m_viewSettings;
    ObserverToken m_viewSettingsToken;
    bool m_locked = false;
    bool m_restoringSelection = false;
    QSet<QString> m_collapsedFolders;
    QLineEdit* m_filterField = nullptr;
    VLWorkingCopyOutlineView* m_outlineView = nullptr;
    VLWorkingCopyFileListModel* m_model = nullptr;
    VLWorkingTreeViewSettingsMenuGenerator* m_viewSettingsMenuGenerator = nullptr;
};
