/*
 * Builds the navigation rows from a fixed table, filtered by the reflog setting, by whether the
 * repository is bare and by the typed text. A reload appends its rows to the loader's list and
 * hands over the whole list before it returns. A cancel must therefore come before each reload, or
 * the earlier rows would be delivered again beside the new ones.
 */
#include "VLQuickActionNavigationObjectItemLoader.h"

#include "UserDefaults.h"
#include "VLGitRepository.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

namespace {

// Registered by the application; the sidebar lists the reflog only when it is on.
constexpr char ShowReflogInSidebarKey[] = "VLUserDefaultsShowReflogInSidebar";

} // namespace

VLQuickActionNavigationObjectItemLoader::VLQuickActionNavigationObjectItemLoader()
    : VLQuickActionObjectItemLoader(VLQuickActionObjectType::Navigation)
{
}

void VLQuickActionNavigationObjectItemLoader::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    // Without a repository no rows are made, but the handler still runs, with an empty list after
    // a cancel, so its caller is not left waiting.
    if (repository())
        makeItems();
    if (completionHandler)
        completionHandler(items(), nullptr);
}

void VLQuickActionNavigationObjectItemLoader::makeItems()
{
    const bool showsReflog =
        UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(ShowReflogInSidebarKey));
    // As the sidebar lists them: a bare repository has no stashes, pull requests or reflog to show,
    // and their rows did nothing. The working copy's row stays for its folder's actions.
    const bool isBare = repository()->isBare();
    const std::pair<const char*, const char*> entries[] = {
        {"Working Copy", VLQuickActionObjectNameWorkingCopy},
        {"History", VLQuickActionObjectNameHistory},
        {"Stashes", VLQuickActionObjectNameStashes},
        {"Pull Requests", VLQuickActionObjectNamePullRequests},
        {"Reflog", VLQuickActionObjectNameReflog},
        {"Settings", VLQuickActionObjectNameSettings},
    };
    const QString& typed = searchString();
    QList<VLQuickActionObjectItemPtr> candidates;
    for (const auto& [title, name] : entries) {
        const QString entryTitle = QString::fromLatin1(title);
        // Compares addresses, not text. This works because the table points at the same inline
        // constants; a copy of the name would never match.
        if (name == VLQuickActionObjectNameReflog && !showsReflog)
            continue;
        if (isBare && (name == VLQuickActionObjectNameStashes ||
                       name == VLQuickActionObjectNamePullRequests || name == VLQuickActionObjectNameReflog))
            continue;
        // Empty text filters nothing out.
        if (!typed.isEmpty() && !VLQuickActionSearchRule::textMatches(entryTitle, typed))
            continue;
        candidates.append(makeObjectItem(
            VLQuickActionObjectManager::sharedManager().objectWithName(QString::fromLatin1(name)),
            entryTitle));
    }
    // Only the new candidates are ranked, before they join the list, so rows already in it keep
    // their places.
    VLQuickActionSearchRule::sortByScore<VLQuickActionObjectItemPtr>(
        candidates, [&](const VLQuickActionObjectItemPtr& item) {
            return VLQuickActionSearchRule::similarityScore(item->title(), typed);
        });
    for (const auto& candidate : candidates)
        m_navigationObjects.append(candidate);
}
