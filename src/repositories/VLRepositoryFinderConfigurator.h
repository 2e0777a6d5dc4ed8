#pragma once

#include <QStringList>
#include <QUrl>

class VLGitRepositoryFinder;
class VLGitRepositoryFinderConfig;

// Derives where the finder looks from the ignored paths: the visible entries of the home folder
// that are neither an ignored folder nor inside one, with the ignored folders excluded.
class VLRepositoryFinderConfigurator {
public:
    VLRepositoryFinderConfigurator(VLGitRepositoryFinder& finder, VLGitRepositoryFinderConfig& config);

    void updateWithIgnorePaths(const QStringList& ignorePaths);
    QStringList makeSearchDirectoryPaths(const QStringList& ignorePaths) const;
    QList<QUrl> makeExcludedDirectoryURLs(const QStringList& ignorePaths) const;

private:
    VLGitRepositoryFinder& m_finder;
    VLGitRepositoryFinderConfig& m_config;
};
