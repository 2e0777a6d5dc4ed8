#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One git executable: its file, the folder of its sub-programs (GIT_EXEC_PATH) and the folders
// put before PATH when it runs. The process-wide default is the executable every command runs.
class ZODivBinary {
public:
    static ZODivBinary gitBinaryWithPath(const QString& path, const QString& libexecPath = {});

    QString path() const { return m_path; }
    QString libexecPath() const { return m_libexecPath; }
    QStringList additionalPaths() const { return m_additionalPaths; }
    void setAdditionalPaths(const QStringList& folderPaths) { m_additionalPaths = folderPaths; }

    // "2.39.2" from `git --version`; none when the file does not run as git. Cached per file
    // until the file changes.
    std::optional<QString> version() const;
    // Reports a version no older than minimumVersionRequirement().
    bool isValid() const;

    static QString minimumVersionRequirement();
    // Negative, zero or positive as a is older than, as old as or newer than b; numeric parts
    // compare as numbers and missing parts count as 0.
    static int compareVersions(const QString& a, const QString& b);
    // The version in "git version 2.39.2" and alike; none for anything else.
    static std::optional<QString> versionFromVersionOutput(const QByteArray& output);

    // Every later command runs this executable, with those of its additional paths that exist
    // put before PATH; none: git from the default search folders.
    static void setDefaultGitBinary(const std::optional<ZODivBinary>& binary);
    static std::optional<ZODivBinary> defaultGitBinary();
    // Where "git" is looked for when no default is set: PATH, then /usr/bin, then /usr/local/bin.
    static QStringList defaultSearchFolderPaths();

private:
    QString m_path;
    QString m_libexecPath;
    QStringList m_additionalPaths;
};
