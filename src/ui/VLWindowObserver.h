#pragma once

#include "VLWindowObserving.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

inline constexpr char VLWindowDidUpdateNotification[] = "VLWindowDidUpdateNotification";
inline constexpr char VLWindowDidBecomeMainNotification[] = "VLWindowDidBecomeMainNotification";
inline constexpr char VLWindowDidBecomeKeyNotification[] = "VLWindowDidBecomeKeyNotification";
inline constexpr char VLWindowDidResignMainNotification[] = "VLWindowDidResignMainNotification";
inline constexpr char VLWindowDidResignKeyNotification[] = "VLWindowDidResignKeyNotification";
inline constexpr char VLWindowWillBeginSheetNotification[] = "VLWindowWillBeginSheetNotification";
inline constexpr char VLWindowDidEndSheetNotification[] = "VLWindowDidEndSheetNotification";
inline constexpr char VLWindowWillCloseNotification[] = "VLWindowWillCloseNotification";
inline constexpr char VLWindowDidResizeNotification[] = "VLWindowDidResizeNotification";
inline constexpr char VLWindowWillEnterFullScreenNotification[] = "VLWindowWillEnterFullScreenNotification";
inline constexpr char VLWindowDidEnterFullScreenNotification[] = "VLWindowDidEnterFullScreenNotification";
inline constexpr char VLWindowWillExitFullScreenNotification[] = "VLWindowWillExitFullScreenNotification";
inline constexpr char VLWindowDidExitFullScreenNotification[] = "VLWindowDidExitFullScreenNotification";

// Tells its party what happens to one window between startObserving and stopObserving: activation
// (key and main are the same on this platform), a window-modal sheet beginning and ending, closing,
// resizing, full screen, updates, and focus moving between its widgets. Window and party are held
// weakly; a missing one makes the observer idle.
class VLWindowObserver : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<VLWindowObserver>
    observerWithWindow(QWidget* window, const std::weak_ptr<VLWindowObserving>& observer);
    VLWindowObserver(QWidget* window, std::weak_ptr<VLWindowObserving> observer);
    ~VLWindowObserver() override;

    QWidget* window() const { return m_window; }
    std::shared_ptr<VLWindowObserving> observer() const { return m_observer.lock(); }

    void startObserving();
    void stopObserving();
    bool isObserving() const { return m_observing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void post(const char* name, void (VLWindowObserving::*method)(const Notification&));
    void focusDidChange(QWidget* old, QWidget* now);

    QPointer<QWidget> m_window;
    std::weak_ptr<VLWindowObserving> m_observer;
    QMetaObject::Connection m_focusConnection;
    bool m_observing = false;
};
