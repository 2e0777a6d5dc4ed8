/*
 * Builds the single-filter scope from text translated at the time of the call, then answers the
 * search field's questions about it: who suggests, with which icon and how a row is cut.
 * Suggestions come from one member controller, which receives the stored changeset whenever the
 * field asks for it; a changeset set later reaches it at the next request.
 */
#include "VLCommitSearchScopeConfiguration.h"

#include "VLGitChangesetEntry.h"
#include "VLGitFileIcons.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLCommitSearchScopeConfiguration", source);
}

VLSearchScopeFilter fileFilter()
{
    VLSearchScopeFilter filter(QString::fromLatin1(VLCommitSearchFilterFile), text("File"), text("Files"),
                               text("Search for Files"));
    filter.setShouldLiveUpdate(false);
    return filter;
}

VLSearchScope commitScope()
{
    VLSearchScope scope;
    scope.setName(text("Commit"));
    scope.setFilters({fileFilter()});
    return scope;
}

} // namespace

VLCommitSearchScopeConfiguration::VLCommitSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(commitScope(), fileFilter(), owner)
{
    m_files.setFilterName(QString::fromLatin1(VLCommitSearchFilterFile));
}

VLAutocompleteItemController*
VLCommitSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    // Any other filter gets no suggestions; m_files stays owned by this object.
    if (filter.name() != QLatin1String(VLCommitSearchFilterFile))
        return nullptr;
    m_files.setChangeset(m_changeset);
    return &m_files;
}

QIcon VLCommitSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // An item that holds another type converts to a null pointer, which gives the empty icon
    // below.
    const auto entry = item.representedObject().value<std::shared_ptr<const VLGitChangesetEntry>>();
    return entry ? VLGitFileIcons::fileIconForChangesetEntry(*entry) : QIcon();
}

Qt::TextElideMode VLCommitSearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return item.sourceFilterName() == QLatin1String(VLCommitSearchFilterFile) ? Qt::ElideLeft : Qt::ElideRight;
}
