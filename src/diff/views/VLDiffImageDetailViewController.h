#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLDiffImageItemController.h"
#include "VLDiffImageViewController.h"
#include "VLGitFileRevision.h"

#include <memory>
#include <optional>

class VLActionBarView;

// The image diff of one file at a commit, filling a detail pane: loads both pictures and shows
// them with the switches in its own action bar (40 points, hidden unless both pictures exist). A
// failed load shows its reason, never the previous file's pictures. Subclasses load other
// sources. Main thread only.
class VLDiffImageDetailViewController : public VLAbstractRepositoryViewController,
                                        public VLDiffImageViewControllerDelegate,
                                        public VLDiffImageItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLDiffImageDetailViewController(QObject* parent = nullptr);
    ~VLDiffImageDetailViewController() override;

    const std::optional<VLGitFileRevision>& fileRevision() const { return m_fileRevision; }
    void setFileRevision(const std::optional<VLGitFileRevision>& fileRevision);
    // Loads again though nothing it shows changed (the file changed on disk).
    void setNeedsReload();

    VLDiffImageViewController& diffImageViewController() { return m_diffImageViewController; }
    VLActionBarView* actionBarView();
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }

    void diffImageItemControllerDidReload(VLDiffImageItemController* controller) override;
    void diffImageViewControllerDidUpdateActions(VLDiffImageViewController* controller) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

    // What is loaded, as text: a change of it reloads.
    virtual QString loadKey() const;
    virtual std::shared_ptr<VLDiffImageItemController>
    makeItemController(const std::shared_ptr<VLGitRepository>& repository) const;
    // Hands what is to be loaded to the item controller, before each reload.
    virtual void configureItemController(VLDiffImageItemController& controller) const;

private:
    std::optional<VLGitFileRevision> m_fileRevision;
    qint64 m_reloadGeneration = 0;
    std::shared_ptr<VLDiffImageItemController> m_itemController;
    VLDiffImageViewController m_diffImageViewController;
    VLDiffImageDataPtr m_diffImageData;
    VLActionBarView* m_actionBarView = nullptr;
};
