#pragma once

class QKeyEvent;

// Party of VLKeyEventObserver. Option is the Alt key and Command the Control key on this
// platform; the event is null for a state found at start.
class VLKeyEventObserving {
public:
    virtual ~VLKeyEventObserving() = default;
    virtual void alternateKeyDown(QKeyEvent*) {}
    virtual void alternateKeyUp(QKeyEvent*) {}
    virtual void commandKeyDown(QKeyEvent*) {}
    virtual void commandKeyUp(QKeyEvent*) {}
    virtual bool shouldHandleObservedKeyEquivalentEvent(QKeyEvent*) { return true; }
    virtual void observedKeyEquivalentPressed(QKeyEvent*) {}
};
