/*
 * Points the XDG environment variables at folders below a temporary root before a test and puts
 * the old values back after it. SetUp saves the variables before overwriting them, and TearDown
 * walks that saved list. The path helpers derive from the same root, so files a test writes land
 * where the variables point.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// XDG folders of a test's own: user and system applications folders, configuration folders, and
// the system's MIME database without the system's applications.
class XdgFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            m_savedEnvironment.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", (root() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
        qputenv("XDG_CONFIG_DIRS", (root() + QStringLiteral("/etc")).toUtf8());
        // The list is searched in order, so the test's own system folder comes before the shared
        // MIME folder.
        qputenv("XDG_DATA_DIRS", (root() + QStringLiteral("/system:") + mimeOnlyDataDirectory()).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(userApplications());
        QDir().mkpath(systemApplications());
        QDir().mkpath(configHome());
    }

    void TearDown() override
    {
        // A null value means the variable was not set at all, which differs from set but empty, so
        // it is removed again.
        for (const auto& [name, value] : m_savedEnvironment)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString root() const { return m_root.path(); }
    QString userApplications() const { return root() + QStringLiteral("/data/applications"); }
    QString systemApplications() const { return root() + QStringLiteral("/system/applications"); }
    QString configHome() const { return root() + QStringLiteral("/config"); }

    static void writeFile(const QString& path, const QByteArray& contents)
    {
        // A failed assertion below leaves only this function; the calling test goes on.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    void writeDesktopEntry(const QString& id, const QString& name, const QString& mimeTypes,
                           QString folder = {}, const QString& extra = {}) const
    {
        if (folder.isEmpty())
            folder = userApplications();
        // The three texts are filled in by one call, so a "%1" inside a name is not replaced
        // again, and "%f" stays because only numbered places count. The extra text follows as raw
        // lines.
        writeFile(
            folder + QLatin1Char('/') + id,
            QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true %f\nIcon=text-x-generic\n"
                           "MimeType=%2\n%3")
                .arg(name, mimeTypes, extra)
                .toUtf8());
    }

private:
    // One folder for the whole run: the MIME database remembers the folders it was read from.
    static QString mimeOnlyDataDirectory()
    {
        static QTemporaryDir folder;
        // As a static it is linked on the first call only.
        static const bool linked =
            QFile::link(QStringLiteral("/usr/share/mime"), folder.filePath(QStringLiteral("mime")));
        Q_UNUSED(linked)
        return folder.path();
    }

    QTemporaryDir m_root;
    QList<std::pair<const char*, QByteArray>> m_savedEnvironment;
};
