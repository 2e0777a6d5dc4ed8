#include "VLFileHistorySearchScopeConfiguration.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLFileHistorySearchScopeConfiguration", source);
}

VLSearchScopeFilter filter(const char* name, const char* displayName, const char* pluralName,
                           const char* placeholder)
{
    return {QString::fromLatin1(name), text(displayName), text(pluralName), text(placeholder)};
}

VLSearchScopeFilter messageFilter()
{
    return filter(VLFileHistorySearchFilterMessage, "Message", "Messages", "Search for Message");
}

VLSearchScope fileHistoryScope()
{
    VLSearchScope scope;
    scope.setName(QStringLiteral("File History"));
    scope.setFilters(
        {messageFilter(),
         filter(VLFileHistorySearchFilterRevision, "Commit Hash", "Commit Hashes", "Search for Commit Hash"),
         filter(VLFileHistorySearchFilterAuthor, "Author", "Authors", "Search for Author"),
         filter(VLFileHistorySearchFilterCommitter, "Committer", "Committers", "Search for Committer")});
    return scope;
}

} // namespace

VLFileHistorySearchScopeConfiguration::VLFileHistorySearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(fileHistoryScope(), messageFilter(), owner)
{
}
