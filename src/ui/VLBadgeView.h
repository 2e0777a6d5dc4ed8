#pragma once

#include "VLBadgeItem.h"

#include <QWidget>
#include <memory>

class KDViewController;
class VLPopover;
class VLViewController;

// A small labelled badge drawn from its item. With a popover view controller, releasing the
// mouse on it opens a new transient popover of that controller below the badge, the controller
// representing the item's represented object.
class VLBadgeView : public QWidget {
    Q_OBJECT
public:
    explicit VLBadgeView(QWidget* parent = nullptr);
    ~VLBadgeView() override;

    std::shared_ptr<VLBadgeItem> item() const { return m_item; }
    void setItem(std::shared_ptr<VLBadgeItem> item);
    // Not owned.
    VLViewController* popoverViewController() const { return m_popoverViewController; }
    void setPopoverViewController(VLViewController* controller) { m_popoverViewController = controller; }
    VLPopover* popover() const { return m_popover.get(); }
    // The badge of a selected row takes the item's selected colours.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Redraws from the item and measures again.
    void update();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<VLBadgeItem> m_item;
    VLViewController* m_popoverViewController = nullptr;
    std::unique_ptr<VLPopover> m_popover;
    bool m_selected = false;
};
