/*
 * Sets up a search scope with a single file filter and supplies its suggestions, their icons and
 * how long rows are cut. The filter's name ties the parts together: the scope, the suggestion
 * controller and the lookup use the same constant. The changeset is fetched through a callback at
 * each lookup, while the repository serves only for icons.
 */
#include "VLHistoryChangesetSearchScopeConfiguration.h"

#include "VLGitFileIcons.h"
#include "VLGitRepository.h"

#include <QCoreApplication>

namespace {

// Free functions have no tr() of their own, so the translation context is given by name. It has to
// match the context in the translation files, or the source text is shown.
QString text(const char* source)
{
    return QCoreApplication::translate("VLHistoryChangesetSearchScopeConfiguration", source);
}

VLSearchScopeFilter fileFilter()
{
    return {QString::fromLatin1(VLHistoryChangesetSearchFilterFile), text("File"), text("Files"),
            text("Search for File")};
}

VLSearchScope changesetScope()
{
    VLSearchScope scope;
    scope.setName(text("Commit Changeset"));
    scope.setFilters({fileFilter()});
    return scope;
}

using EntryPointer = VLHistoryChangesetFileAutocompleteItemController::EntryPointer;

} // namespace

VLHistoryChangesetSearchScopeConfiguration::VLHistoryChangesetSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(changesetScope(), fileFilter(), owner)
{
    m_files.setFilterName(QString::fromLatin1(VLHistoryChangesetSearchFilterFile));
}

VLAutocompleteItemController*
VLHistoryChangesetSearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() != QLatin1String(VLHistoryChangesetSearchFilterFile))
        return nullptr;
    // Asked anew at each call, so suggestions follow the changeset shown now; with no provider the
    // controller is given null. The returned pointer is to a member, so the caller must not delete
    // it or keep it longer than this object.
    m_files.setChangeset(m_changesetProvider ? m_changesetProvider() : nullptr);
    return &m_files;
}

QIcon VLHistoryChangesetSearchScopeConfiguration::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // An item that represents something other than a changed file gives a null entry and so an
    // empty icon, as does a repository that is gone.
    const auto entry = item.representedObject().value<EntryPointer>();
    const auto repository = m_repository.lock();
    return entry && repository ? VLGitFileIcons::fileIconForFileAtPath(entry->filePath, *repository) : QIcon();
}

Qt::TextElideMode
VLHistoryChangesetSearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    return item.representedObject().value<EntryPointer>() ? Qt::ElideLeft : Qt::ElideRight;
}
