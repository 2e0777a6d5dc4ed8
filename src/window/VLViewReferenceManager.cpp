/*
 * Fills one process-wide table of URL patterns, keyed by view identifier, and reads it in both
 * directions. The two load functions write through the shared instance, so a lookup there finds a
 * window's views once that window's load function has run. Resolving a URL tries the definitions
 * one after another until one matches. Building a URL goes straight to the identifier's definition
 * and lets it fill in the arguments.
 */
#include "VLViewReferenceManager.h"

#include "Assert.h"

VLViewReferenceManager& VLViewReferenceManager::sharedManager()
{
    // Constructed on the first call, and C++ makes that construction thread-safe. Later reads and
    // writes of the table take no lock.
    static VLViewReferenceManager manager;
    return manager;
}

void VLViewReferenceManager::loadMainWindowViewReferences()
{
    // The order of the rows gives no precedence, because lookup walks a hash. No two patterns may
    // therefore match the same URL, also across the two windows.
    static const char* const routes[][2] = {
        {"mainView.Services", "/services"},
        {"mainView.Services.Account.Repositories", "/services/account/:account/repositories"},
        {"mainView.Services.Account.PublicKeys", "/services/account/:account/public-keys"},
        {"mainView.Services.Account.Info", "/services/account/:account/info"},
        {"mainView.Bookmarks", "/bookmarks"},
        {"mainView.Bookmark", "/bookmark/:bookmarkIdentifier"},
        {"mainView.Repository", "/repository/:repositoryIdentifier"},
        {"mainView.Repository.WorkingCopy", "/repository/:repositoryIdentifier/working-copy"},
        {"mainView.Repository.History", "/repository/:repositoryIdentifier/history"},
        {"mainView.Repository.Stashes", "/repository/:repositoryIdentifier/stashes"},
        {"mainView.Repository.Reflog", "/repository/:repositoryIdentifier/reflog"},
        {"mainView.Repository.PullRequests", "/repository/:repositoryIdentifier/pull_requests"},
        {"mainView.Repository.Settings", "/repository/:repositoryIdentifier/settings"},
        {"mainView.Repository.RemoteSettings", "/repository/:repositoryIdentifier/remote-settings/:remote"},
        {"mainView.Repository.SubmoduleSettings",
         "/repository/:repositoryIdentifier/submodule-settings/:submodule"},
        {"mainView.Repository.FileHistory",
         "/repository/:repositoryIdentifier/file-history/:revision/*filePath"},
        {"mainView.Repository.Blame", "/repository/:repositoryIdentifier/blame/:revision/*filePath"},
        {"mainView.Repository.Blob", "/repository/:repositoryIdentifier/blob/:revision/*filePath"},
        {"mainView.Repository.Tree", "/repository/:repositoryIdentifier/tree/:revision/*filePath"},
        {"mainView.Repository.Commit", "/repository/:repositoryIdentifier/commit/:revision"},
        {"mainView.Repository.Branch", "/repository/:repositoryIdentifier/branch/*refName"},
        {"mainView.Repository.Tag", "/repository/:repositoryIdentifier/tag/*refName"},
        {"mainView.Repository.RemoteBranch", "/repository/:repositoryIdentifier/remote-branch/*refName"},
    };
    for (const auto& route : routes)
        sharedManager().registerViewReferenceWithIdentifier(QString::fromLatin1(route[0]),
                                                            QString::fromLatin1(VLMainWindowIdentifier),
                                                            QString::fromLatin1(route[1]));
}

void VLViewReferenceManager::loadActivityWindowViewReferences()
{
    // Only the path is lowercased: "Remote" becomes the identifier "activityView.Remote" with the
    // pattern "/remote". "/repository" stays apart from the main window's repository route, which
    // needs one more component.
    for (const char* name : {"Remote", "Repository", "Service"})
        sharedManager().registerViewReferenceWithIdentifier(
            QStringLiteral("activityView.") + QString::fromLatin1(name),
            QString::fromLatin1(VLActivityWindowIdentifier),
            QLatin1Char('/') + QString::fromLatin1(name).toLower());
}

void VLViewReferenceManager::registerViewReferenceWithIdentifier(const QString& identifier,
                                                                 const QString& windowIdentifier,
                                                                 const QString& URLPattern)
{
    // Insertion overwrites the entry of an equal key, so running a load function twice leaves the
    // same table. The identifier is also stored inside the definition, since the scan by URL looks
    // at values and not at keys.
    m_viewReferenceDefinitionsByIdentifier.insert(
        identifier, VLViewReferenceDefinition(identifier, windowIdentifier, URLPattern));
}

void VLViewReferenceManager::unregisterViewReferenceWithIdentifier(const QString& identifier)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // Removing an identifier that is not registered changes nothing.
    m_viewReferenceDefinitionsByIdentifier.remove(identifier);
}

std::optional<VLViewReference> VLViewReferenceManager::viewReferenceForURL(const QUrl& URL) const
{
    VL_PARAMETER_ASSERT(!URL.isEmpty(), "URL");
    // QHash iterates in an unspecified order, so the first match is predictable only while a URL
    // fits a single pattern.
    for (const VLViewReferenceDefinition& definition : m_viewReferenceDefinitionsByIdentifier) {
        if (definition.isMatchedByViewReferenceURL(URL))
            return VLViewReference::viewReferenceFromViewReferenceDefinition(definition, URL);
    }
    return std::nullopt;
}

std::optional<QUrl>
VLViewReferenceManager::viewReferenceURLForIdentifier(const QString& identifier,
                                                      const VLViewReferenceArguments& arguments) const
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // constFind tells a missing entry from a present one without inserting anything or needing a
    // default-constructed definition.
    const auto definition = m_viewReferenceDefinitionsByIdentifier.constFind(identifier);
    if (definition == m_viewReferenceDefinitionsByIdentifier.constEnd())
        return std::nullopt;
    return definition->makeViewReferenceURLWithArguments(arguments);
}
