/*
 * Builds the suggestion rows in one synchronous pass: fetch the repositories from the source,
 * filter them by the search pattern, drop repeats, sort by display name, then tell the delegate.
 * Setting the pattern only stores it, so it has to be set before a reload to take effect. The
 * source is asked again on each reload, so the rows follow its current answer.
 */
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

VLRemoteActivityRepositoryAutocompleteItemController::VLRemoteActivityRepositoryAutocompleteItemController(
    RepositoriesSource repositories, QString filterName)
    : m_repositories(std::move(repositories))
    , m_filterName(std::move(filterName))
{
}

bool VLRemoteActivityRepositoryAutocompleteItemController::repositoryMatchesSearchPattern(
    const VLGitRepository& repository, const QString& searchPattern)
{
    if (searchPattern.isEmpty())
        return true;
    const auto bookmark = repository.bookmark();
    return (bookmark && KDFuzzyMatches(searchPattern, bookmark->name())) ||
           KDFuzzyMatches(searchPattern, repository.name()) ||
           KDFuzzyMatches(searchPattern, QFileInfo(repository.fileURL().toLocalFile()).fileName());
}

QString VLRemoteActivityRepositoryAutocompleteItemController::displayNameOfRepository(
    const VLGitRepository& repository)
{
    const auto bookmark = repository.bookmark();
    const QString name = bookmark && !bookmark->name().isEmpty() ? bookmark->name() : repository.name();
    // Repositories of one name would read alike; their folders' ends tell them apart, as in their windows'
    // titles.
    const QString folder = VLGitViewHelpers::distinguishingFolderForRepository(repository);
    // A name of app with a folder of work reads "app (work)". The two-argument arg fills both
    // places in one pass, so a %2 inside the name stays as it is.
    return folder.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, folder);
}

void VLRemoteActivityRepositoryAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_loading = true;
    QSet<QString> seen;
    QList<VLAutocompleteItemPtr> items;
    for (const auto& repository : m_repositories()) {
        if (!repository || !repositoryMatchesSearchPattern(*repository, m_searchPattern))
            continue;
        const QUrl uri = repository->objectID().uriRepresentation();
        // The source may list a repository once per run: three runs of one repository still give
        // one row.
        if (seen.contains(uri.toString()))
            continue;
        seen.insert(uri.toString());
        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(displayNameOfRepository(*repository));
        item->setSourceFilterName(m_filterName);
        item->setRepresentedObject(QVariant::fromValue(uri));
        items.append(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->suggestion().localeAwareCompare(b->suggestion()) < 0;
    });
    // Items and the loading flag are settled before the delegate is called, so it can read the
    // finished result from within the callback.
    m_items = items;
    m_loading = false;
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLRemoteActivityRepositoryAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    // Finishes before it returns, so the handler runs within this call and after the delegate.
    reload();
    if (completionHandler)
        completionHandler(m_items);
}

void VLRemoteActivityRepositoryAutocompleteItemController::reset()
{
    m_items.clear();
    m_searchPattern.clear();
}
