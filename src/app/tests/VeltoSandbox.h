#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private home, configuration, data, cache and runtime folder for a Velto process started by a
// test, so that it neither reads nor changes the user's own and finds no other running instance.
class VeltoSandbox {
public:
    VeltoSandbox()
    {
        for (const char* folder : {"home", "config", "data", "cache", "runtime"})
            QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
        QFile::setPermissions(path("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }

    QProcessEnvironment environment(const QString& platform = QStringLiteral("offscreen")) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return environment;
    }

    QString dataFolder() const { return path("data/Velto"); }

    // Velto then writes its detailed log, which tests read to see what it did.
    void enableDetailedLogging() const
    {
        QDir().mkpath(path("config/Velto"));
        QFile settings(path("config/Velto/Velto.conf"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[General]\nVLUserDefaultsDetailedLoggingEnabled=true\n");
    }

private:
    QTemporaryDir m_dir;
};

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

// Starts Velto in the sandbox and waits until it listens for second launches.
inline bool startVelto(QProcess& process, const VeltoSandbox& sandbox, const QStringList& arguments = {},
                       const QString& platform = QStringLiteral("offscreen"))
{
    process.setProcessEnvironment(sandbox.environment(platform));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VELTO_EXECUTABLE), arguments);
    if (!process.waitForStarted())
        return false;
    const QString socket = sandbox.path("runtime/Velto.socket");
    for (int attempt = 0; attempt < 300 && !QFile::exists(socket); ++attempt)
        process.waitForFinished(100);
    return QFile::exists(socket) && process.state() == QProcess::Running;
}
