/*
 * Defines the search scope of a commit's tree, with one filter for files. The same filter goes to
 * the base class within the scope and on its own. Suggestions come from one autocomplete
 * controller, filled with the current commit, folder and repository when it is asked for, while
 * icons are read from the tree entry an item carries.
 */
#include "VLHistoryTreeSearchScopeConfiguration.h"

#include "VLGitFileIcons.h"
#include "VLGitTreeEntry.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLHistoryTreeSearchScopeConfiguration", source);
}

VLSearchScopeFilter fileFilter()
{
    VLSearchScopeFilter filter(QString::fromLatin1(VLHistoryTreeSearchFilterFile), text("File"), text("Files"),
                               text("Search for File"));
    // A tree search lists the whole tree again: once the path is typed.
    filter.setShouldLiveUpdate(false);
    return filter;
}

VLSearchScope treeScope()
{
    VLSearchScope scope;
    scope.setName(text("Commit Tree"));
    scope.setFilters({fileFilter()});
    return scope;
}

} // namespace

VLHistoryTreeSearchScopeConfiguration::VLHistoryTreeSearchScopeConfiguration(VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(treeScope(), fileFilter(), owner)
{
    m_files.setFilterName(QString::fromLatin1(VLHistoryTreeSearchFilterFile));
}

VLAutocompleteItemController*
VLHistoryTreeSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() != QLatin1String(VLHistoryTreeSearchFilterFile))
        return nullptr;
    // The controller is a member handed out again at every request, so a commit or folder set
    // later reaches it at the next request. A repository that is gone arrives here as a null
    // pointer.
    m_files.setRevision(m_commitHash);
    m_files.setFilePath(m_filePath);
    m_files.setRepository(m_repository.lock());
    return &m_files;
}

QIcon VLHistoryTreeSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    const auto entry = item.representedObject().value<std::shared_ptr<const VLGitTreeEntry>>();
    return entry ? VLGitFileIcons::fileIconForTreeEntry(*entry) : QIcon();
}

Qt::TextElideMode VLHistoryTreeSearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem&) const
{
    return Qt::ElideLeft;
}
