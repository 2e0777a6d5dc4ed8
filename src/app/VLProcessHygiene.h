#pragma once

class QObject;

// What the process does for its own sake rather than the user's, at fixed points of the start and
// of the event loop: no session bus started behind the user's back, no launcher's pipe held open by
// git, no destruction of statics while windows and workers still run, no start-up scratch kept for
// days.
class VLProcessHygiene {
public:
    // Before QApplication, whose platform connects to the session bus.
    static void withoutSessionBusAutolaunch();
    // First of all: the descriptors the launcher left open reach none of Velto's children.
    static void keepInheritedDescriptorsFromChildren();
    // Before anything is written to standard output or error, which may be a pipe whose reader has
    // gone (a launch by the command-line tool, which does not wait).
    static void ignoreBrokenPipes();
    // Last before the event loop, and once it has returned.
    static void endImmediatelyOnExitFromTheEventLoop();
    static void eventLoopDidReturn();
    // Once the first window has painted: now, and again when the start's last rows and paints are
    // done (context owns the timer).
    static void handBackStartUpMemory(QObject* context);
};
