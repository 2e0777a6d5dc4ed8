/*
 * Opens and closes one window's popover of clone activities, keeping the popover and its view
 * controller between toggles.
 */
#include "VLCloneActivityController.h"

#include "VLCloneActivityViewController.h"
#include "VLPopover.h"

#include <QWidget>

// Members are made in declaration order, so the view controller exists before the popover receives
// it.
VLCloneActivityController::VLCloneActivityController(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_cloneActivityViewController(std::make_unique<VLCloneActivityViewController>())
    , m_popover(std::make_unique<VLPopover>(*m_cloneActivityViewController))
{
    m_cloneActivityViewController->setWindow(window);
}

// Defined here, where the types held by the unique_ptr members are complete.
VLCloneActivityController::~VLCloneActivityController() = default;

bool VLCloneActivityController::isPopoverShown() const
{
    return m_popover->isShown();
}

void VLCloneActivityController::togglePopover(QWidget* cloneButton)
{
    if (m_popover->isShown()) {
        m_popover->close();
        return;
    }
    if (cloneButton && cloneButton->isVisible()) {
        m_popover->showRelativeToRect(cloneButton->rect(), *cloneButton);
    } else if (m_window) {
        // In a window 800 wide, the square starts at x = 760.
        m_popover->showRelativeToRect(QRect(m_window->width() - 40, 0, 40, 40), *m_window);
    }
}
