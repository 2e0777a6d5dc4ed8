/*
 * Gives each navigation notice an empty default body, so an observer overrides just what it needs.
 */
#pragma once

struct Notification;

// Every operation is optional.
class VLNavigationObserving {
public:
    virtual ~VLNavigationObserving() = default;
    virtual void navigationURLDidUpdate(const Notification&) {}
    virtual void navigationPathComponentsDidUpdate(const Notification&) {}
};
