#pragma once

#include "VLDiffItemController.h"
#include "VLDiffItemControllerDelegate.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLViewController.h"

#include <optional>

class QTableWidget;

// The text diff of one working-tree entry, unstaged (working tree against index) or staged (index
// against HEAD): its header, then per chunk the chunk's header and its lines. Rows of unchanged
// chunks are kept across reloads. Main thread only.
class VLWorkingCopyFileDiffViewController : public VLViewController, private VLDiffItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyFileDiffViewController(QObject* parent = nullptr);
    ~VLWorkingCopyFileDiffViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    VLDiffMode diffMode() const { return m_diffMode; }
    void setDiffMode(VLDiffMode diffMode);
    VLDiffItemController* diffItemController() const { return m_diffItemController.get(); }
    QTableWidget* tableView() const { return m_tableView; }
    // Loads the diff again, keeping the rows of unchanged chunks.
    void reload();

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void diffItemControllerDidReloadItems(VLDiffItemController*) override;
    void diffItemControllerDidChangeItems(VLDiffItemController*) override;
    void diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr&) override;
    void reloadTable();
    void updateRowHeights();

    std::shared_ptr<VLGitRepository> m_repository;
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode::WorkingTreeToIndex;
    std::shared_ptr<VLDiffItemController> m_diffItemController;
    QTableWidget* m_tableView = nullptr;
};
