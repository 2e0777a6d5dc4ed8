/*
 * Creates the root Touch Bar controller, lends it to the strips, and has them all rebuilt whenever
 * the controller reports, through its delegate, that its bar is no longer current.
 */
#include "VLTouchBarInitializer.h"

#include "UserDefaults.h"
#include "VLRootTouchBarController.h"
#include "VLTouchBarStripView.h"

VLTouchBarInitializer::VLTouchBarInitializer() = default;

VLTouchBarInitializer::~VLTouchBarInitializer() = default;

bool VLTouchBarInitializer::initialize(ErrorPtr*)
{
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsShowsTouchBarStrip), false}});
    m_rootTouchBarController = std::make_unique<VLRootTouchBarController>();
    m_rootTouchBarController->setDelegate(this);
    VLTouchBarStripView::setRootTouchBarController(m_rootTouchBarController.get());
    return true;
}

void VLTouchBarInitializer::touchBarControllerDidInvalidateTouchBar(VLTouchBarController&)
{
    VLTouchBarStripView::rebuildAllStrips();
}

// The strips hold a raw pointer, so it is cleared before the controller is destroyed.
void VLTouchBarInitializer::uninitialize()
{
    VLTouchBarStripView::setRootTouchBarController(nullptr);
    m_rootTouchBarController.reset();
}
