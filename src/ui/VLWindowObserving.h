#pragma once

#include "NotificationCenter.h"

// Party of VLWindowObserver; each method gets a notification named after it, sent by the window.
class VLWindowObserving {
public:
    virtual ~VLWindowObserving() = default;
    virtual void windowDidUpdate(const Notification&) {}
    virtual void windowDidBecomeMain(const Notification&) {}
    virtual void windowDidBecomeKey(const Notification&) {}
    virtual void windowDidResignMain(const Notification&) {}
    virtual void windowDidResignKey(const Notification&) {}
    virtual void windowWillBeginSheet(const Notification&) {}
    virtual void windowDidEndSheet(const Notification&) {}
    virtual void windowWillClose(const Notification&) {}
    virtual void windowDidResize(const Notification&) {}
    virtual void windowWillEnterFullScreen(const Notification&) {}
    virtual void windowDidEnterFullScreen(const Notification&) {}
    virtual void windowWillExitFullScreen(const Notification&) {}
    virtual void windowDidExitFullScreen(const Notification&) {}
    // The widget with keyboard focus inside the window changed.
    virtual void windowDidChangeFirstResponder() {}
};
