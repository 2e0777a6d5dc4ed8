/*
 * Translates Qt events of one window into calls on a party. While observing, the object is an
 * event filter on the window and is connected to the application's focus signal. Filtered events
 * go through eventFilter to post, which builds the notification; focus changes go through
 * focusDidChange and carry none. Destruction stops the observing.
 */
#include "VLWindowObserver.h"

#include <QApplication>
#include <QWindowStateChangeEvent>

std::unique_ptr<VLWindowObserver>
VLWindowObserver::observerWithWindow(QWidget* window, const std::weak_ptr<VLWindowObserving>& observer)
{
    return std::make_unique<VLWindowObserver>(window, observer);
}

VLWindowObserver::VLWindowObserver(QWidget* window, std::weak_ptr<VLWindowObserving> observer)
    : m_window(window)
    , m_observer(std::move(observer))
{
}

VLWindowObserver::~VLWindowObserver()
{
    stopObserving();
}

void VLWindowObserver::startObserving()
{
    // A second connect would report each focus change twice and lose the handle of the first
    // connection.
    if (m_observing)
        return;
    // Set even when the window is gone: isObserving() is then true with nothing installed, and
    // stopObserving disconnects an empty connection, which Qt ignores.
    m_observing = true;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &VLWindowObserver::focusDidChange);
}

void VLWindowObserver::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    // A window already destroyed took its filter with it.
    if (m_window)
        m_window->removeEventFilter(this);
    disconnect(m_focusConnection);
}

bool VLWindowObserver::eventFilter(QObject* watched, QEvent* event)
{
    // A destroyed window reads as null here and matches no watched object.
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::UpdateRequest:
        post(VLWindowDidUpdateNotification, &VLWindowObserving::windowDidUpdate);
        break;
    case QEvent::WindowActivate:
        post(VLWindowDidBecomeMainNotification, &VLWindowObserving::windowDidBecomeMain);
        post(VLWindowDidBecomeKeyNotification, &VLWindowObserving::windowDidBecomeKey);
        break;
    case QEvent::WindowDeactivate:
        post(VLWindowDidResignMainNotification, &VLWindowObserving::windowDidResignMain);
        post(VLWindowDidResignKeyNotification, &VLWindowObserving::windowDidResignKey);
        break;
    case QEvent::WindowBlocked:
        post(VLWindowWillBeginSheetNotification, &VLWindowObserving::windowWillBeginSheet);
        break;
    case QEvent::WindowUnblocked:
        post(VLWindowDidEndSheetNotification, &VLWindowObserving::windowDidEndSheet);
        break;
    case QEvent::Close:
        // The filter runs before the window's own closeEvent, which can still refuse the close.
        post(VLWindowWillCloseNotification, &VLWindowObserving::windowWillClose);
        break;
    case QEvent::Resize:
        post(VLWindowDidResizeNotification, &VLWindowObserving::windowDidResize);
        break;
    case QEvent::WindowStateChange: {
        // Qt reports the change once it happened, so "will" and "did" arrive together.
        const bool wasFullScreen =
            static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen;
        // Only a change of the full-screen bit counts: maximised to full screen posts the "enter"
        // pair, normal to minimised posts nothing.
        const bool isFullScreen = m_window->windowState() & Qt::WindowFullScreen;
        if (!wasFullScreen && isFullScreen) {
            post(VLWindowWillEnterFullScreenNotification, &VLWindowObserving::windowWillEnterFullScreen);
            post(VLWindowDidEnterFullScreenNotification, &VLWindowObserving::windowDidEnterFullScreen);
        } else if (wasFullScreen && !isFullScreen) {
            post(VLWindowWillExitFullScreenNotification, &VLWindowObserving::windowWillExitFullScreen);
            post(VLWindowDidExitFullScreenNotification, &VLWindowObserving::windowDidExitFullScreen);
        }
        break;
    }
    default:
        break;
    }
    // The filter only listens; returning true would keep the event from the window.
    return false;
}

void VLWindowObserver::post(const char* name, void (VLWindowObserving::*method)(const Notification&))
{
    // The locked pointer keeps the party alive until its method returns, even if that method drops
    // the last other reference.
    if (const auto observer = m_observer.lock())
        ((*observer).*method)(Notification{QString::fromLatin1(name), m_window.data(), {}});
}

void VLWindowObserver::focusDidChange(QWidget* old, QWidget* now)
{
    if (!m_window)
        return;
    // The signal covers the whole application, and either widget may be null: focus leaving this
    // window for nothing still counts, a move between two other windows does not.
    const bool concernsWindow = (old && old->window() == m_window) || (now && now->window() == m_window);
    if (!concernsWindow)
        return;
    if (const auto observer = m_observer.lock())
        observer->windowDidChangeFirstResponder();
}
