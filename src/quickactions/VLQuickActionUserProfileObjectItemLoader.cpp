/*
 * Turns the store's Git user profiles into quick action rows, keeping those that match the typed
 * text; fetch, filtering and the completion call all run before the reload returns.
 */
#include "VLQuickActionUserProfileObjectItemLoader.h"

#include "ManagedObjectContext.h"
#include "VLGitUserProfile.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

VLQuickActionUserProfileObjectItemLoader::VLQuickActionUserProfileObjectItemLoader()
    : VLQuickActionObjectItemLoader(VLQuickActionObjectType::UserProfile)
{
}

void VLQuickActionUserProfileObjectItemLoader::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    const auto context = ManagedObjectContext::mainContext();
    // With no context, or a fetch that gives nullopt, the loop below runs over an empty list and
    // the handler is still called, with a null second argument.
    const auto profiles =
        context ? VLGitUserProfile::fetchAllGitUserProfiles(*context, nullptr) : std::nullopt;
    const auto object = VLQuickActionObjectManager::sharedManager().objectWithName(
        QString::fromLatin1(VLQuickActionObjectNameUserProfile));
    const QString& typed = searchString();
    for (const auto& profile : profiles.value_or(QList<std::shared_ptr<VLGitUserProfile>>())) {
        if (!typed.isEmpty() && !VLQuickActionSearchRule::textMatches(profile->name(), typed) &&
            !VLQuickActionSearchRule::textMatches(profile->email(), typed) &&
            !VLQuickActionSearchRule::textMatches(profile->title(), typed))
            continue;
        auto item = makeObjectItem(object, profile->title());
        item->setRepresentedObject(profile);
        // The two-argument arg() fills both places in one pass, so a name that itself contains %2
        // stays as it is; chained calls would put the e-mail there as well.
        item->setSubTitle(QStringLiteral("%1 <%2>").arg(profile->name(), profile->email()));
        m_profileItems.append(item);
    }
    if (completionHandler)
        completionHandler(items(), nullptr);
}
