/*
 * Turns a list of ignored paths into the search and exclusion lists of a finder's configuration.
 * An update rebuilds both lists and then hands the configuration to the finder. Finder and
 * configuration are held by reference, so both must outlive this object.
 */
#include "VLRepositoryFinderConfigurator.h"

#include "KDURLAdditions.h"
#include "VLGitPathHelpers.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderConfig.h"

#include <QDir>

VLRepositoryFinderConfigurator::VLRepositoryFinderConfigurator(VLGitRepositoryFinder& finder,
                                                               VLGitRepositoryFinderConfig& config)
    : m_finder(finder)
    , m_config(config)
{
}

void VLRepositoryFinderConfigurator::updateWithIgnorePaths(const QStringList& ignorePaths)
{
    // The configuration is kept between updates, so without this the directories of the last
    // update would pile up.
    m_config.searchDirectoryURLs.clear();
    for (const QString& path : makeSearchDirectoryPaths(ignorePaths))
        m_config.searchDirectoryURLs.append(QUrl::fromLocalFile(path));
    m_config.excludedDirectoryURLs = makeExcludedDirectoryURLs(ignorePaths);
    m_finder.updateConfig(m_config);
}

QStringList VLRepositoryFinderConfigurator::makeSearchDirectoryPaths(const QStringList& ignorePaths) const
{
    QStringList paths;
    const QDir home = QDir::home();
    // Without the QDir::Hidden flag, entries such as .cache are left out.
    for (const QString& name : home.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = home.filePath(name);
        // Compared by whole components: an ignored "go" leaves "gopher" searched.
        const bool isIgnored = std::any_of(ignorePaths.begin(), ignorePaths.end(), [&](const QString& ignored) {
            return KDNormalizedPath(ignored) == path || VLGitPathHelpers::isDescendantOfPath(path, ignored);
        });
        if (!isIgnored)
            paths.append(path);
    }
    return paths;
}

QList<QUrl> VLRepositoryFinderConfigurator::makeExcludedDirectoryURLs(const QStringList& ignorePaths) const
{
    QList<QUrl> urls;
    // Relative paths are skipped. An ignored /home/u/src/vendor leaves /home/u/src in the search
    // list, so this list is what names vendor as excluded.
    for (const QString& path : ignorePaths)
        if (QDir::isAbsolutePath(path))
            urls.append(QUrl::fromLocalFile(KDNormalizedPath(path)));
    return urls;
}
