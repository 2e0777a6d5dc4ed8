/*
 * Describes the filters of the Commits tab's search and picks the suggestion controller for each.
 * The constructor builds the scope and one controller per filter that has suggestions, and gives
 * each controller its filter's name. When a filter is asked for, its controller first receives the
 * current repository and, where needed, the revisions of the current pull request. The name on a
 * suggestion row later decides how that row is cut and whether it gets an icon.
 */
#include "VLPullRequestsCommitsSearchScopeConfiguration.h"

#include "VLAutocompleteItem.h"
#include "VLHistoryAutocompleteCellProvider.h"
#include "VLHistoryContributorAutocompleteItemController.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsCommitsFileAutocompleteItemController.h"
#include "VLPullRequestsCommitsMessageAutocompleteItemController.h"
#include "VLServicePullRequest.h"
#include "ZODivHash.h"

#include <QCoreApplication>

namespace {

// Free functions have no tr() of their own, so the class name is given as the translation context;
// translations are looked up under exactly this name.
QString text(const char* source)
{
    return QCoreApplication::translate("VLPullRequestsCommitsSearchScopeConfiguration", source);
}

// Built in one place because the constructor needs it twice, as a member of the scope and as the
// default filter, and the two must agree.
VLSearchScopeFilter messageFilter()
{
    return {QString::fromLatin1(VLPullRequestsCommitsSearchFilterMessage), text("Message"), text("Messages"),
            text("Search for Message")};
}

VLSearchScope commitsScope()
{
    // A named object, unlike the other filters, because live updating has to be switched off
    // before the filter is copied into the list.
    VLSearchScopeFilter file(QString::fromLatin1(VLPullRequestsCommitsSearchFilterFile), text("File"), text("Files"),
                             text("Search for File"));
    file.setShouldLiveUpdate(false);
    VLSearchScope scope;
    scope.setName(text("Pull Request Commits"));
    // The order here is the order in which orderedSearchScopeFiltersForSearchString() returns the
    // filters. The commit hash filter alone carries a check of the typed text.
    scope.setFilters({messageFilter(),
                      {QString::fromLatin1(VLPullRequestsCommitsSearchFilterAuthor), text("Author"), text("Authors"),
                       text("Search for Author")},
                      {QString::fromLatin1(VLPullRequestsCommitsSearchFilterCommitter), text("Committer"),
                       text("Committers"), text("Search for Committer")},
                      file,
                      {QString::fromLatin1(VLPullRequestsCommitsSearchFilterRevision), text("Commit Hash"),
                       text("Commit Hashes"), text("Search for Commit Hash"), VLSearchScopeFilterValueType::Text,
                       &VLPullRequestsCommitsSearchScopeConfiguration::isCommitHashSearchText}});
    return scope;
}

} // namespace

VLPullRequestsCommitsSearchScopeConfiguration::VLPullRequestsCommitsSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(commitsScope(), messageFilter(), owner)
    , m_messageController(std::make_unique<VLPullRequestsCommitsMessageAutocompleteItemController>())
    , m_authorController(std::make_unique<VLHistoryContributorAutocompleteItemController>(
          VLHistoryContributorAutocompleteItemController::Role::Author))
    , m_committerController(std::make_unique<VLHistoryContributorAutocompleteItemController>(
          VLHistoryContributorAutocompleteItemController::Role::Committer))
    , m_fileController(std::make_unique<VLPullRequestsCommitsFileAutocompleteItemController>())
{
    // These must be the same constants as in commitsScope(): the elide mode and the icon of a file
    // row depend on the row's source filter name being equal to the file filter's.
    m_messageController->setFilterName(QString::fromLatin1(VLPullRequestsCommitsSearchFilterMessage));
    m_authorController->setFilterName(QString::fromLatin1(VLPullRequestsCommitsSearchFilterAuthor));
    m_committerController->setFilterName(QString::fromLatin1(VLPullRequestsCommitsSearchFilterCommitter));
    m_fileController->setFilterName(QString::fromLatin1(VLPullRequestsCommitsSearchFilterFile));
}

// Defined here, where the controllers' classes are complete; the header only declares them, and a
// unique_ptr cannot delete an incomplete type.
VLPullRequestsCommitsSearchScopeConfiguration::~VLPullRequestsCommitsSearchScopeConfiguration() = default;

bool VLPullRequestsCommitsSearchScopeConfiguration::isCommitHashSearchText(const QString& searchText)
{
    return ZODivIsHashPrefix(searchText);
}

// The controller returned stays owned by this object. Setting another repository or pull request
// does not reach the controllers by itself, so this must be called again after such a change.
// Without a repository, or with a pull request that is missing or destroyed, the revisions stay
// default-constructed.
VLAutocompleteItemController*
VLPullRequestsCommitsSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    // The range of the pull request shown now.
    const VLPullRequestRevisions revisions =
        m_pullRequest && m_repository && !VLPullRequestKeys::isDestroyed(*m_pullRequest)
            ? VLPullRequestRevisions::revisionsOfPullRequest(*m_pullRequest, *m_repository)
            : VLPullRequestRevisions();
    const QString& name = filter.name();
    if (name == QLatin1String(VLPullRequestsCommitsSearchFilterMessage)) {
        m_messageController->setRepository(m_repository);
        // A range with an unknown end would read as HEAD: no suggestions then.
        m_messageController->setRevisionRangeString(revisions.isValid() ? revisions.commitRangeString() : QString());
        // With an empty range the controller's next reload() clears its rows at once, without
        // asking git.
        return m_messageController.get();
    }
    if (name == QLatin1String(VLPullRequestsCommitsSearchFilterAuthor)) {
        // Contributors are taken from the repository, so the revisions play no part here or for
        // committers.
        m_authorController->setRepository(m_repository);
        return m_authorController.get();
    }
    if (name == QLatin1String(VLPullRequestsCommitsSearchFilterCommitter)) {
        m_committerController->setRepository(m_repository);
        return m_committerController.get();
    }
    if (name == QLatin1String(VLPullRequestsCommitsSearchFilterFile)) {
        m_fileController->setRepository(m_repository);
        // Not tied to isValid() as the message range is: listing files takes the head alone, so an
        // unknown base need not prevent it.
        m_fileController->setHeadCommitHash(revisions.headCommitHash);
        return m_fileController.get();
    }
    // The commit hash filter ends here, as does an unknown name, so callers must expect null.
    return nullptr;
}

// Keeps the filters whose own check accepts the text: "beef" can be a commit hash, while "fix"
// cannot and leaves that filter out.
QList<VLSearchScopeFilter>
VLPullRequestsCommitsSearchScopeConfiguration::orderedSearchScopeFiltersForSearchString(const QString& searchString) const
{
    QList<VLSearchScopeFilter> filters;
    for (const VLSearchScopeFilter& filter : searchScope().filters())
        if (filter.validateSearchString(searchString))
            filters.append(filter);
    return filters;
}

Qt::TextElideMode VLPullRequestsCommitsSearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return item.sourceFilterName() == QLatin1String(VLPullRequestsCommitsSearchFilterFile) ? Qt::ElideLeft : Qt::ElideRight;
}

QIcon VLPullRequestsCommitsSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // The provider is optional; without one, file rows get the same null icon as the others.
    if (!m_fileIconProvider || item.sourceFilterName() != QLatin1String(VLPullRequestsCommitsSearchFilterFile))
        return QIcon();
    return m_fileIconProvider(item.suggestion());
}

std::shared_ptr<VLAutocompleteTableCellViewProvider>
VLPullRequestsCommitsSearchScopeConfiguration::autocompleteCellProvider() const
{
    return std::make_shared<VLHistoryAutocompleteCellProvider>();
}
