#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;
class VLCloneActivityViewController;
class VLPopover;

// The popover of a window's clone button (the toolbar's clone item): it lists the clone activities
// and closes on a click outside. Made once per window, on the first toggle.
class VLCloneActivityController : public QObject {
    Q_OBJECT
public:
    explicit VLCloneActivityController(QWidget* window);
    ~VLCloneActivityController() override;

    // Shows the popover below the button, or in the window's top right corner without one; closes
    // it when shown.
    void togglePopover(QWidget* cloneButton);
    bool isPopoverShown() const;
    VLCloneActivityViewController& cloneActivityViewController() const
    {
        return *m_cloneActivityViewController;
    }

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<VLCloneActivityViewController> m_cloneActivityViewController;
    std::unique_ptr<VLPopover> m_popover;
};
