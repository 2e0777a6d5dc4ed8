#pragma once

#include <QList>
#include <QUrl>

// Where the repository finder looks: its search folders, the folders left out with everything
// below them, and the depth of the walk (0: the walk's default).
class VLGitRepositoryFinderConfig {
public:
    // The shared configuration the configurator fills; main thread only.
    static VLGitRepositoryFinderConfig& defaultConfig();

    QList<QUrl> searchDirectoryURLs;
    QList<QUrl> excludedDirectoryURLs;
    int searchDepth = 0;
};
