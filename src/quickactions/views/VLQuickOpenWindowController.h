/*
 * Declares a window with a private constructor and destructor, so outside code gets it from
 * sharedController() and cannot delete it by its own type.
 */
#pragma once

#include "VLFloatingPaletteWindowController.h"

#include <memory>

class VLQuickOpenViewController;

// The one quick-open window. Main thread only.
class VLQuickOpenWindowController : public VLFloatingPaletteWindowController {
    Q_OBJECT
public:
    static VLQuickOpenWindowController& sharedController();

    VLQuickOpenViewController& quickOpenViewController() const { return *m_viewController; }
    void showCenteredOnScreenOfWindow(QWidget* opener);

protected:
    void windowWillClose() override;

private:
    VLQuickOpenWindowController();
    // Defined in the .cpp, where VLQuickOpenViewController is complete, as the unique_ptr needs.
    ~VLQuickOpenWindowController() override;

    std::unique_ptr<VLQuickOpenViewController> m_viewController;
};
