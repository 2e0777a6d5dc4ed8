#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class UserDefaults;

// The default clone folder and the recent clone folders of the user defaults, and free
// destinations in them for a repository name: "project", else "project 2", "project 3"…
// (a name with an extension numbers its base: "socket 2.io"). Main thread.
class VLCloneDirectoryManager {
public:
    explicit VLCloneDirectoryManager(UserDefaults* userDefaults = nullptr);

    void reload();
    QUrl defaultCloneDirectoryURL() const { return m_defaultCloneDirectoryURL; }
    // None: back to the registered default (the home folder).
    void setDefaultCloneDirectoryURL(const QUrl& url);
    // The recent folders kept: a menu offers them all, and more would fill the screen.
    static constexpr qsizetype MaximumRecentCloneDirectories = 10;
    // Paths, newest first, at most the maximum; folders that no longer exist are left out (but
    // stay stored until the next folder is added).
    QStringList recentCloneDirectoryURLs() const { return m_recentCloneDirectoryPaths; }
    void addRecentCloneDirectoryURL(const QUrl& url);
    void clearRecentCloneDirectoryURLs();

    QUrl proposedCloneDirectoryURLForRepositoryWithName(const QString& name,
                                                        const QUrl& cloneDirectory) const;
    QUrl proposedDefaultCloneDirectoryURLForRepositoryWithName(const QString& name) const;
    // The default clone folder with the name appended as it is, not numbered; none when the name
    // is no single folder name (empty, "." or "..", a "/", a leading "-", control characters).
    QUrl defaultCloneDirectoryURLForRepositoryWithName(const QString& name) const;
    // One per recent folder, each once.
    QList<QUrl> proposedRecentCloneDirectoryURLsForRepositoryWithName(const QString& name) const;
    // The URL itself when nothing (of any kind) is at its path, else the first free numbered name.
    static QUrl nextNewFileURLForFileURL(const QUrl& url);

private:
    UserDefaults& userDefaults() const;
    void loadDefaultCloneDirectoryURL();
    void loadRecentCloneDirectoryURLs();

    UserDefaults* m_userDefaults;
    QUrl m_defaultCloneDirectoryURL;
    QStringList m_recentCloneDirectoryPaths;
};
