#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly QCoreApplication::quit(), so that the event loop
// unwinds and everything is shut down as on a normal quit. A signal handler may only write to a
// pipe; the notifier reads it on the main thread. A quit asked for before the main event loop runs
// would be forgotten when it starts, so the request is also kept for the launch to look at.
class TerminationSignalHandler : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignalHandler(QObject* parent = nullptr);
    ~TerminationSignalHandler() override;

    bool isTerminationRequested() const { return m_terminationRequested; }

private:
    static void handleSignal(int signal);
    QSocketNotifier* m_notifier = nullptr;
    bool m_terminationRequested = false;
};
