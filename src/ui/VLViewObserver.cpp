/*
 * Watches one widget through an event filter and turns its move and resize events into delegate
 * calls. Repeated starts or stops have no further effect, and the filter only listens: the events
 * still reach the widget.
 */
#include "VLViewObserver.h"

#include "Assert.h"
#include "NotificationCenter.h"

#include <QEvent>

VLViewObserver::VLViewObserver(QWidget* view, VLViewObserving* delegate)
    : m_view(view)
    , m_delegate(delegate)
{
    VL_PARAMETER_ASSERT(view, "view");
    VL_PARAMETER_ASSERT(delegate, "delegate");
}

void VLViewObserver::startObserving()
{
    // A view already destroyed leaves the pointer null, and then starting does nothing.
    if (m_observing || !m_view)
        return;
    m_observing = true;
    m_view->installEventFilter(this);
}

void VLViewObserver::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (m_view)
        m_view->removeEventFilter(this);
}

bool VLViewObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        m_delegate->viewFrameDidChange({VLViewFrameDidChangeNotification, m_view.data(), {}});
        // A resize reports both changes, the frame first; a move reports the frame alone.
        if (event->type() == QEvent::Resize)
            m_delegate->viewBoundsDidChange({VLViewBoundsDidChangeNotification, m_view.data(), {}});
    }
    return QObject::eventFilter(watched, event);
}
