#pragma once

#include "VeltoProcess.h"
#include "XvfbServer.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// What the tests that start Velto under Xvfb share: git in a folder, and Velto shown on an X server
// of the test's own (xvfb-run -a may hand two tests running at once the same display).

// Runs git in the folder, expecting success; answers its output.
inline QByteArray gitInFolder(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), arguments);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString();
    return process.readAllStandardOutput();
}

// Velto with the arguments on the server's display, until it has saved the picture; false when
// none came within two minutes or Velto ended before.
inline bool startVeltoOnScreen(QProcess& velto, const VeltoSandbox& sandbox, const XvfbServer& server,
                               const QString& screenshot, const QStringList& arguments = {})
{
    QFile::remove(screenshot);
    QProcessEnvironment environment = sandbox.environment(QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    velto.setProcessEnvironment(environment);
    velto.setProcessChannelMode(QProcess::MergedChannels);
    velto.start(QStringLiteral(VELTO_EXECUTABLE), QStringList{QStringLiteral("--screenshot"), screenshot} + arguments);
    if (!velto.waitForStarted())
        return false;
    for (int attempt = 0; attempt < 1200 && !QFileInfo::exists(screenshot) && velto.state() == QProcess::Running;
         ++attempt)
        velto.waitForFinished(100);
    return QFileInfo::exists(screenshot);
}
