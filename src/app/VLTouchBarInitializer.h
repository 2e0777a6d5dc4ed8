#pragma once

#include "VLApplicationInitializing.h"
#include "VLTouchBarController.h"

#include <memory>

class VLRootTouchBarController;

// The last start-up step: the application's Touch Bar, which every window's strip shows around its
// own, and the strip's setting (off until the user shows it from the toolbar's context menu).
class VLTouchBarInitializer : public VLApplicationInitializing, public VLTouchBarControllerDelegate {
public:
    VLTouchBarInitializer();
    ~VLTouchBarInitializer() override;

    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;
    void touchBarControllerDidInvalidateTouchBar(VLTouchBarController& controller) override;

private:
    std::unique_ptr<VLRootTouchBarController> m_rootTouchBarController;
};
