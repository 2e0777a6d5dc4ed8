#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// A private home, configuration, data, cache, runtime and temporary folder for a Velto process
// started by a test, so that it neither reads nor changes the user's own and finds no other running instance.
class VeltoSandbox {
public:
    VeltoSandbox()
    {
        for (const char* folder : {"home", "config", "data", "cache", "runtime", "tmp"})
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
        environment.insert(QStringLiteral("TMPDIR"), path("tmp"));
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
