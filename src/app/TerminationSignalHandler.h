#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into an orderly QCoreApplication::quit(), so that the event loop
// unwinds and everything is shut down as on a normal quit. A signal handler may only write to a
// pipe; the notifier reads it on the main thread.
class TerminationSignalHandler : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignalHandler(QObject* parent = nullptr);
    ~TerminationSignalHandler() override;

private:
    static void handleSignal(int signal);
    QSocketNotifier* m_notifier = nullptr;
};
