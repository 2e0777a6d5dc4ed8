#pragma once

#include <QStringList>

inline constexpr char VLUserDefaultsQuickOpenSearchPaths[] = "VLUserDefaultsQuickOpenSearchPaths";
inline constexpr char VLUserDefaultsQuickOpenIgnoredFilePaths[] = "VLUserDefaultsQuickOpenIgnoredFilePaths";
inline constexpr char VLGitRepositoryFinderPathsDidUpdateNotification[] =
    "VLGitRepositoryFinderPathsDidUpdateNotification";

// The search paths and the ignored paths of the repository finder, kept in user defaults; every
// change is written at once and announced. Main thread only.
class VLGitRepositoryFinderPathsManager {
public:
    static VLGitRepositoryFinderPathsManager& sharedManager();

    QStringList searchPaths() const;
    QStringList ignoredFilePaths() const;
    void addSearchPaths(const QStringList& searchPaths);
    void removeSearchPaths(const QStringList& searchPaths);
    void addIgnoredFilePaths(const QStringList& filePaths);
    void removeIgnoredFilePaths(const QStringList& filePaths);
    void postUpdateNotification() const;

private:
    void storeList(const char* key, const QStringList& paths) const;
};
