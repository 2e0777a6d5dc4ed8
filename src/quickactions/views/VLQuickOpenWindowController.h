#pragma once

#include "KDWindowController.h"

#include <memory>

class VLQuickOpenViewController;

// The one quick-open window: a frameless tool window centred over the opener's screen, its top
// edge a fifth down the available area, closed once it stops being the active window. Main thread only.
class VLQuickOpenWindowController : public KDWindowController {
    Q_OBJECT
public:
    static VLQuickOpenWindowController& sharedController();

    VLQuickOpenViewController& quickOpenViewController() const { return *m_viewController; }
    void showCenteredOnScreenOfWindow(QWidget* opener);

protected:
    void windowDidResignKey() override;
    void windowWillClose() override;

private:
    VLQuickOpenWindowController();
    ~VLQuickOpenWindowController() override;

    std::unique_ptr<VLQuickOpenViewController> m_viewController;
};
