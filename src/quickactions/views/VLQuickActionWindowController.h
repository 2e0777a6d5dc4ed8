#pragma once

#include "KDWindowController.h"

#include <memory>

class QObject;
class VLGitRepository;
class VLQuickActionViewController;
class VLQuickActionsController;

// The one palette window of the application: a frameless tool window over the window that opened
// it, centred, its top edge a fifth down that screen's available area, closed once it stops being
// the active window. Its state stays for the next opening unless another window opens it.
// Main thread only.
class VLQuickActionWindowController : public KDWindowController {
    Q_OBJECT
public:
    static VLQuickActionWindowController& sharedController();

    VLQuickActionViewController& quickActionViewController() const { return *m_viewController; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    void setActionControllerDelegate(VLQuickActionsController* delegate);
    void showCenteredOnScreenOfWindow(QWidget* opener);

protected:
    void windowDidResignKey() override;

private:
    VLQuickActionWindowController();
    ~VLQuickActionWindowController() override;

    std::unique_ptr<VLQuickActionViewController> m_viewController;
};
