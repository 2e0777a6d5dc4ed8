#pragma once

#include "VLInstanceChannel.h"
#include "VeltoSandbox.h"

#include <QProcess>
#include <gtest/gtest.h>

// Ends a process started by a test the way the desktop does, and answers its exit code.
inline int terminateProcess(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the process did not quit on SIGTERM";
            return -1;
        }
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Where an instance of the sandbox's store listens for second launches.
inline QString instanceSocketPath(const VeltoSandbox& sandbox)
{
    return VLInstanceChannel::socketPath(sandbox.path("runtime"), sandbox.dataFolder());
}

// Starts Velto in the sandbox and waits until it listens for second launches.
inline bool startVelto(QProcess& process, const VeltoSandbox& sandbox, const QStringList& arguments = {},
                       const QString& platform = QStringLiteral("offscreen"))
{
    process.setProcessEnvironment(sandbox.environment(platform));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VELTO_EXECUTABLE), arguments);
    if (!process.waitForStarted())
        return false;
    const QString socket = instanceSocketPath(sandbox);
    for (int attempt = 0; attempt < 300 && !QFile::exists(socket); ++attempt)
        process.waitForFinished(100);
    return QFile::exists(socket) && process.state() == QProcess::Running;
}
