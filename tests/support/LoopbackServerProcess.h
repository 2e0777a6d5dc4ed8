#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A server program run for a test on 127.0.0.1 and a port of its own, ended by its PID with the
// test (and when the test crashes). The port is found free and then handed to the program, so
// another process may take it in between: a program that does not come to listen is started
// again on another port.
class LoopbackServerProcess {
public:
    LoopbackServerProcess() = default;
    ~LoopbackServerProcess();
    LoopbackServerProcess(const LoopbackServerProcess&) = delete;
    LoopbackServerProcess& operator=(const LoopbackServerProcess&) = delete;

    // Writes the program's configuration for a port; false (with the reason) when it cannot.
    using Configure = std::function<bool(int port, QString* error)>;
    // False with the reason when the program does not start or never listens.
    bool start(const QString& program, const QStringList& arguments, const Configure& configure,
               QString* error);
    int port() const { return m_port; }
    // Ends the program, as when the server goes down; resume() starts it again on the same port.
    void stop();
    bool resume();
    // Writes an executable hook that ends, by signal 9, the nearest process above it named so: the
    // server (or the session of its own) that runs the hook's git dies in the middle of a command.
    static bool writeHookKillingServer(const QString& hookPath, const QByteArray& processName);

private:
    bool startOnce(const QString& program, const QStringList& arguments);

    std::unique_ptr<QProcess> m_process;
    QString m_program;
    QStringList m_arguments;
    int m_port = 0;
};
