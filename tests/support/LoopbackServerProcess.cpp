/*
 * Starts a server program on a free loopback port and accepts it once a probe connects and the
 * program is still running shortly after. start() picks a port, has the caller write the
 * configuration for it, and tries this up to five times; resume() reuses the last program,
 * arguments and port without configuring again.
 */
#include "LoopbackServerProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace {

int freePort()
{
    // Port 0 lets the system choose; the port is free again when this local server is destroyed on
    // return.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

LoopbackServerProcess::~LoopbackServerProcess()
{
    stop();
}

bool LoopbackServerProcess::start(const QString& program, const QStringList& arguments,
                                  const Configure& configure, QString* error)
{
    const QString name = QFileInfo(program).fileName();
    m_program = program;
    m_arguments = arguments;
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = freePort();
        if (!configure(m_port, error))
            return false;
        if (startOnce(program, arguments))
            return true;
        // A program that cannot be launched at all would fail on any port, so no other is tried.
        if (m_process->state() == QProcess::NotRunning && m_process->error() == QProcess::FailedToStart) {
            *error = name + QStringLiteral(" did not start");
            return false;
        }
        stop();
    }
    *error = name + QStringLiteral(" does not listen");
    return false;
}

bool LoopbackServerProcess::startOnce(const QString& program, const QStringList& arguments)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An orphan would keep the test's output open, and the test runner waits for that to close.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(program, arguments);
    if (!m_process->waitForStarted(5000))
        return false;
    // A refused probe is followed by a 50 ms pause, so a program that keeps running has at least 5
    // seconds to listen.
    for (int probeAttempt = 0; probeAttempt < 100; ++probeAttempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        // A program that could not bind exits soon, and whoever took the port meanwhile answers.
        if (probe.waitForConnected(100))
            return !m_process->waitForFinished(200);
        if (m_process->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return false;
}

bool LoopbackServerProcess::resume()
{
    return !m_program.isEmpty() && startOnce(m_program, m_arguments);
}

void LoopbackServerProcess::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process->processId()), SIGTERM);
        m_process->waitForFinished(5000);
    }
}

// The script climbs from its own PID through the parent PIDs in /proc until the name matches or it
// reaches PID 1. The name goes in unquoted, so it must be one plain word, and Linux keeps just 15
// characters of it in comm.
bool LoopbackServerProcess::writeHookKillingServer(const QString& hookPath, const QByteArray& processName)
{
    QFile hook(hookPath);
    if (!hook.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The sleep keeps git from going on before the signal lands.
    hook.write("#!/bin/sh\np=$$\nwhile [ \"$p\" -gt 1 ]; do\n"
               "  p=$(awk '{print $4}' /proc/$p/stat)\n"
               "  if [ \"$(cat /proc/$p/comm)\" = " +
               processName + " ]; then kill -9 \"$p\"; break; fi\ndone\nsleep 1\n");
    hook.close();
    return hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
