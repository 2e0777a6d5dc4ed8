#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLDiffImageViewController.h"
#include "VLDiffItemController.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingCopyDiffImageItemController.h"

#include <memory>
#include <optional>

class VLActionBarView;

// The image diff of one working-copy entry, unstaged (mode 1) or staged (mode 2): loads both
// pictures and shows them with the switches in its own action bar, hidden unless both pictures
// exist. A failed load shows its reason, never the previous file's pictures. Main thread only.
class VLWorkingCopyDiffImageViewController : public VLAbstractRepositoryViewController,
                                             public VLDiffImageViewControllerDelegate,
                                             public VLWorkingCopyDiffImageItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyDiffImageViewController(QObject* parent = nullptr);
    ~VLWorkingCopyDiffImageViewController() override;

    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    VLDiffMode diffMode() const { return m_diffMode; }
    void setDiffMode(VLDiffMode diffMode);
    // Loads the entry again though it is the same (its file changed on disk).
    void setNeedsReload();

    VLDiffImageViewController& diffImageViewController() { return m_diffImageViewController; }
    VLActionBarView* actionBarView();
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }

    void diffImageItemControllerDidReload(VLWorkingCopyDiffImageItemController* controller) override;
    void diffImageViewControllerDidUpdateActions(VLDiffImageViewController* controller) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode::WorkingTreeToIndex;
    qint64 m_reloadGeneration = 0;
    std::shared_ptr<VLWorkingCopyDiffImageItemController> m_itemController;
    VLDiffImageViewController m_diffImageViewController;
    VLDiffImageDataPtr m_diffImageData;
    VLActionBarView* m_actionBarView = nullptr;
};
