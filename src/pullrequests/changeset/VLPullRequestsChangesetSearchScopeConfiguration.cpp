/*
 * Sets up the search field of a pull request's changeset with a single filter, by file, and serves
 * its suggestions. The filter's name ties the parts together: it picks the autocomplete
 * controller, and it decides how a suggestion is shortened and whether it gets an icon.
 */
#include "VLPullRequestsChangesetSearchScopeConfiguration.h"

#include "VLAutocompleteItem.h"
#include "VLPullRequestsChangesetFileAutocompleteItemController.h"

#include <QCoreApplication>

namespace {

// The context is spelled out because a free function has no tr() of its own; translations are
// looked up under this class name.
QString text(const char* source)
{
    return QCoreApplication::translate("VLPullRequestsChangesetSearchScopeConfiguration", source);
}

VLSearchScopeFilter fileFilter()
{
    return {QString::fromLatin1(VLPullRequestsChangesetSearchFilterFile), text("File"), text("Files"),
            text("Search for File")};
}

VLSearchScope changesetScope()
{
    VLSearchScope scope;
    scope.setName(text("Pull Request Changeset"));
    scope.setFilters({fileFilter()});
    return scope;
}

} // namespace

VLPullRequestsChangesetSearchScopeConfiguration::VLPullRequestsChangesetSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(changesetScope(), fileFilter(), owner)
    , m_fileController(std::make_unique<VLPullRequestsChangesetFileAutocompleteItemController>())
{
    m_fileController->setFilterName(QString::fromLatin1(VLPullRequestsChangesetSearchFilterFile));
}

VLPullRequestsChangesetSearchScopeConfiguration::~VLPullRequestsChangesetSearchScopeConfiguration() = default;

VLAutocompleteItemController*
VLPullRequestsChangesetSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() != QLatin1String(VLPullRequestsChangesetSearchFilterFile))
        return nullptr;
    // Handed over on each request, so the suggestions follow the current changeset. It is held
    // weakly here; once it is gone, the controller receives null.
    m_fileController->setChangeset(m_changeset.lock());
    return m_fileController.get();
}

Qt::TextElideMode VLPullRequestsChangesetSearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // A path is cut at its start so that the file name at its end stays readable.
    return item.sourceFilterName() == QLatin1String(VLPullRequestsChangesetSearchFilterFile) ? Qt::ElideLeft : Qt::ElideRight;
}

QIcon VLPullRequestsChangesetSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // Without a provider, or for another filter's item, the icon is null.
    if (!m_fileIconProvider || item.sourceFilterName() != QLatin1String(VLPullRequestsChangesetSearchFilterFile))
        return QIcon();
    return m_fileIconProvider(item.suggestion());
}
