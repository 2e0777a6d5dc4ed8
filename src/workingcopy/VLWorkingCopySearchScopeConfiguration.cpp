/*
 * Sets up a search scope with a single filter, which the base class also receives as its second
 * argument. A request for that filter's suggestions passes the current repository to the one item
 * controller held here and returns that controller; other filters get null.
 */
#include "VLWorkingCopySearchScopeConfiguration.h"

#include <QCoreApplication>

namespace {

VLSearchScopeFilter fileFilter()
{
    return {QString::fromLatin1(VLWorkingCopySearchFilterFile),
            QCoreApplication::translate("VLWorkingCopySearchScopeConfiguration", "File"),
            QCoreApplication::translate("VLWorkingCopySearchScopeConfiguration", "Files"),
            QCoreApplication::translate("VLWorkingCopySearchScopeConfiguration", "Search for File")};
}

VLSearchScope workingCopyScope()
{
    VLSearchScope scope;
    scope.setName(QCoreApplication::translate("VLWorkingCopySearchScopeConfiguration", "Working Copy"));
    scope.setFilters({fileFilter()});
    return scope;
}

} // namespace

VLWorkingCopySearchScopeConfiguration::VLWorkingCopySearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(workingCopyScope(), fileFilter(), owner)
{
    m_files.setFilterName(QString::fromLatin1(VLWorkingCopySearchFilterFile));
}

VLAutocompleteItemController*
VLWorkingCopySearchScopeConfiguration::autocompleteItemControllerForFilter(const VLSearchScopeFilter& filter)
{
    if (filter.name() != QLatin1String(VLWorkingCopySearchFilterFile))
        return nullptr;
    // The repository is handed over here and not in setRepository(), so a changed repository
    // reaches the suggestions with the next request. The pointer returned is to a member and lives
    // no longer than this configuration.
    m_files.setRepository(m_repository);
    return &m_files;
}

Qt::TextElideMode
VLWorkingCopySearchScopeConfiguration::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    // Rows with a represented object show a path, so the cut goes on the left and the file name at
    // the end stays readable.
    return item.representedObject().isValid() ? Qt::ElideLeft : Qt::ElideRight;
}
