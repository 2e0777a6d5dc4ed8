/*
 * Turns the finder's answers into suggestion rows. reload() only puts up the searching row and
 * startSearchWithTerms() sets the finder going; its answer then replaces all rows before the items
 * handler is told. The list therefore holds at least one row from the first reload on.
 */
#include "VLCloneRepositoryGitHubRepositoriesLoader.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLCloneRepositoryGitHubRepositoriesLoader", source);
}

// What a row may put into the URL field: a web address with a host, nothing git would read as
// an option or a helper.
bool isCloneableURL(const QUrl& url)
{
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

} // namespace

VLCloneRepositoryGitHubRepositoriesLoader::VLCloneRepositoryGitHubRepositoriesLoader()
{
    m_finder.setResultsHandler([this](const QList<GitHubAPIRepository>& results, const ErrorPtr& error) {
        finderDidUpdateResults(results, error);
    });
}

void VLCloneRepositoryGitHubRepositoriesLoader::reload()
{
    m_items = {
        VLCloneRepositoryAutocompleteItem::infoItemWithText(text("Searching GitHub Repositories"), true)};
}

void VLCloneRepositoryGitHubRepositoriesLoader::startSearchWithTerms(const QString& terms)
{
    // The running search is cancelled before the new terms are set, and the finder is reloaded
    // last so that it searches for them.
    m_finder.cancel();
    m_finder.setSearchString(terms);
    m_finder.reload();
}

void VLCloneRepositoryGitHubRepositoriesLoader::cancel()
{
    m_finder.cancel();
}

void VLCloneRepositoryGitHubRepositoriesLoader::finderDidUpdateResults(
    const QList<GitHubAPIRepository>& results, const ErrorPtr& error)
{
    m_items.clear();
    // An error takes precedence: results that come with it are not shown.
    if (error) {
        // A refused search (the service's rate limit, for one) says why instead of closing the list.
        const QString reason = error->localizedFailureReason().isEmpty() ? error->localizedDescription()
                                                                         : error->localizedFailureReason();
        // simplified() folds line breaks and runs of spaces, so the reason fits on one row.
        m_items.append(VLCloneRepositoryAutocompleteItem::infoItemWithText(
            text("GitHub search failed: %1").arg(reason.simplified()), false));
    } else {
        for (const GitHubAPIRepository& repository : results)
            if (isCloneableURL(repository.cloneURL))
                m_items.append(
                    VLCloneRepositoryAutocompleteItem::gitHubRepositoryItemWithGitHubRepository(repository));
        // This tests the rows and not the results, so it also covers an answer whose repositories
        // were all left out for their URLs.
        if (m_items.isEmpty())
            m_items.append(VLCloneRepositoryAutocompleteItem::infoItemWithText(
                text("No GitHub repositories found"), false));
    }
    // The handler runs after a failure or an empty answer too, since the searching row has to be
    // replaced in each case.
    if (m_itemsHandler)
        m_itemsHandler();
}
