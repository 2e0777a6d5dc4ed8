#pragma once

#include "NotificationCenter.h"
#include "VLProgressViewControllerDelegate.h"
#include "VLRepositoryBaseViewController.h"

class VLGitCloneActivity;
class VLProgressViewController;

// Stands in for a repository while it is being cloned: "Cloning “<remote>”…", the clone's bar,
// the last line git printed and Cancel, which cancels this clone alone. It follows its own clone's
// progress while it is on screen; its owner replaces it when the clone ends.
class VLRepositoryCloneProgressViewController : public VLRepositoryBaseViewController,
                                                public VLProgressViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLRepositoryCloneProgressViewController(std::shared_ptr<VLGitRepository> repository,
                                                     QObject* parent = nullptr);
    ~VLRepositoryCloneProgressViewController() override;

    VLProgressViewController& progressViewController() const { return *m_progressViewController; }
    void progressViewControllerDidCancelAction(VLProgressViewController& controller) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    std::shared_ptr<VLGitCloneActivity> cloneActivity() const;
    void updateProgressView();

    VLProgressViewController* m_progressViewController;
    ObserverToken m_cloneObserver;
};
