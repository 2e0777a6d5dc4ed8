#include "VLPopover.h"

#include "KDViewController.h"

#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>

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

private:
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
    window->adjustSize();
    QPoint origin = view.mapToGlobal(rect.bottomLeft() + QPoint(0, 1));
    if (const QScreen* screen = view.screen()) {
        const QRect available = screen->availableGeometry();
        origin.setX(std::clamp(origin.x(), available.left(),
                               std::max(available.left(), available.right() - window->width())));
        origin.setY(std::min(origin.y(), std::max(available.top(), available.bottom() - window->height())));
    }
    window->move(origin);
    window->show();
}

void VLPopover::close()
{
    if (m_window)
        m_window->close();
}
