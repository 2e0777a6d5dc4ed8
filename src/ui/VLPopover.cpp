#include "VLPopover.h"

#include "KDViewController.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

namespace {

// Hands the content view back to its controller when the popup goes, if the controller is still
// there; otherwise the view goes with the popup.
class PopoverWindow : public QWidget {
public:
    PopoverWindow(KDViewController& controller, VLPopover& popover)
        : QWidget(nullptr, Qt::Popup)
        , m_controller(&controller)
        , m_popover(&popover)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(controller.view());
    }
    ~PopoverWindow() override
    {
        if (m_controller && m_controller->isViewLoaded()) {
            m_controller->view()->hide();
            m_controller->view()->setParent(nullptr);
        }
        if (m_popover)
            Q_EMIT m_popover->didClose();
    }

    // Below the anchor, within the window it belongs to where it fits there, and within the screen.
    // Again at every resize: a content that fills its texts as it appears grows the window after it
    // was placed, and it ran past the screen's edge.
    void placeBelow(const QPoint& anchor, const QRect& bounds)
    {
        m_anchor = anchor;
        m_bounds = bounds;
        QPoint origin = anchor;
        origin.setX(std::max(bounds.left(), std::min(origin.x(), bounds.right() + 1 - width())));
        if (const QScreen* shownOn = screen()) {
            const QRect available = shownOn->availableGeometry();
            origin.setX(std::clamp(origin.x(), available.left(),
                                   std::max(available.left(), available.right() - width())));
            origin.setY(std::min(origin.y(), std::max(available.top(), available.bottom() - height())));
        }
        move(origin);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (m_anchor)
            placeBelow(*m_anchor, m_bounds);
    }

private:
    std::optional<QPoint> m_anchor;
    QRect m_bounds;
    QPointer<KDViewController> m_controller;
    QPointer<VLPopover> m_popover;
};

} // namespace

VLPopover::VLPopover(KDViewController& contentViewController, QObject* parent)
    : QObject(parent)
    , m_contentViewController(contentViewController)
{
}

VLPopover::~VLPopover()
{
    // At once, as the closing of a popup deletes it later, when this popover may be gone.
    delete m_window.data();
}

bool VLPopover::isShown() const
{
    return m_window && m_window->isVisible();
}

void VLPopover::showRelativeToRect(const QRect& rect, QWidget& view)
{
    // The old popup must hand the content back now, not after the new one has taken it.
    delete m_window.data();
    auto* window = new PopoverWindow(m_contentViewController, *this);
    m_window = window;
    m_contentViewController.view()->show();
    // No wider than the window it opens from, unless its content cannot be that narrow: past a
    // narrow window's edge it covered what stands beside the window.
    const QRect bounds = view.window()->frameGeometry();
    window->setMaximumWidth(std::max(window->minimumSizeHint().width(), bounds.width()));
    window->adjustSize();
    window->setScreen(view.screen());
    window->placeBelow(view.mapToGlobal(rect.bottomLeft() + QPoint(0, 1)), bounds);
    window->show();
}

void VLPopover::close()
{
    if (m_window)
        m_window->close();
}
