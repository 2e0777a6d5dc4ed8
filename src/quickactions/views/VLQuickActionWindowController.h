#pragma once

#include "VLFloatingPaletteWindowController.h"

#include <memory>

class QObject;
class VLGitRepository;
class VLQuickActionViewController;
class VLQuickActionsController;

// The one palette window of the application. Its state stays for the next opening unless another
// window opens it. Main thread only.
class VLQuickActionWindowController : public VLFloatingPaletteWindowController {
    Q_OBJECT
public:
    static VLQuickActionWindowController& sharedController();

    VLQuickActionViewController& quickActionViewController() const { return *m_viewController; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    void setActionControllerDelegate(VLQuickActionsController* delegate);
    void showCenteredOnScreenOfWindow(QWidget* opener);

private:
    VLQuickActionWindowController();
    ~VLQuickActionWindowController() override;

    void windowWillClose() override;

    std::unique_ptr<VLQuickActionViewController> m_viewController;
};
