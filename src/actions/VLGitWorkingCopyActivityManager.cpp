/*
 * Keeps the registry of running and recent working-copy changes. The list owns the activities,
 * while two hashes hold weak pointers to them: one by activity identifier, one by repository
 * identifier for the running change. A change enters through create or update, may have its
 * progress swapped, and is then finished, which drops it from the second hash only. Notifications
 * go out after the state has changed, so observers read the new one.
 */
#include "VLGitWorkingCopyActivityManager.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLAppErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

VLGitWorkingCopyActivityManager& VLGitWorkingCopyActivityManager::sharedManager()
{
    static VLGitWorkingCopyActivityManager manager;
    return manager;
}

// Looks the activity up by identifier and makes one only when none is found. A finished activity
// that is still listed is updated too, but doesn't become current again.
bool VLGitWorkingCopyActivityManager::createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(
    const VLGitWorkingCopyActivityInfo& info, ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    // An unknown identifier gives an empty weak pointer, whose lock() is null, so it counts as
    // new.
    auto activity = m_activityLookupTable.value(info.identifier).lock();
    if (!activity) {
        const auto context = ManagedObjectContext::mainContext();
        const auto repository =
            context ? VLGitRepository::repositoryWithID(info.repositoryID, *context, error) : nullptr;
        if (!repository) {
            // An error already set by the lookup is kept; the generic one covers a missing context
            // or a lookup that set none.
            if (error && !*error)
                *error = VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError);
            return false;
        }
        // Tested before anything is stored, so a refusal leaves the list and both hashes as they
        // were.
        if (const auto running = currentActivityForRepository(*repository)) {
            const QString text =
                QStringLiteral("Error creating new working copy activity (%1): Another activity is "
                               "already in progress (%2).")
                    .arg(info.updateAction)
                    .arg(running->updateAction());
            VL_ASSERT(false, text);
            setError(error,
                     VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                                   {{QString::fromLatin1(ErrorFailureReasonKey), text}}));
            return false;
        }
        activity = std::make_shared<VLGitWorkingCopyActivity>(repository, info.identifier);
        m_allActivities.append(activity);
        m_activityLookupTable.insert(info.identifier, activity);
        m_repositoryIdentifierToCurrentActivityMap.insert(repository->identifier(), activity);
        // Tested after the append: the 21st activity pushes out one finished activity. When all of
        // them are still running nothing is removed and the list grows past 20.
        if (m_allActivities.size() > MaximumNumberOfActivities)
            removeOldestFinishedActivity();
    }
    activity->updateWithInfo(info);
    VLGitNotificationManager::sharedManager().postWorkingCopyActivitiesDidUpdateNotification();
    return true;
}

// Walks from the oldest and drops the first activity that isn't its repository's current one. With
// A running and B and C finished, in that order, B goes.
void VLGitWorkingCopyActivityManager::removeOldestFinishedActivity()
{
    for (qsizetype i = 0; i < m_allActivities.size(); ++i) {
        const auto& activity = m_allActivities[i];
        if (currentActivityForRepository(*activity->repository()) == activity)
            continue;
        // The hash entry must go first: activity is a reference into the list and is no longer
        // valid after removeAt.
        m_activityLookupTable.remove(activity->identifier());
        m_allActivities.removeAt(i);
        return;
    }
}

// Swaps only the progress object and leaves the action and user info alone. An unknown identifier
// or a null progress returns without a notification.
void VLGitWorkingCopyActivityManager::updateProgress(const std::shared_ptr<VLProgress>& progress,
                                                     const QString& identifier)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(progress, "progress");
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    const auto activity = m_activityLookupTable.value(identifier).lock();
    if (!activity || !progress)
        return;
    activity->setProgress(progress);
    VLGitNotificationManager::sharedManager()
        .postWorkingCopyActivityDidUpdateProgressNotificationWithWithRepositoryID(
            activity->repository()->objectID());
}

void VLGitWorkingCopyActivityManager::finishWorkingCopyActivityWithWorkingCopyActivityInfo(
    const VLGitWorkingCopyActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    const auto activity = m_activityLookupTable.value(info.identifier).lock();
    VL_ASSERT(activity, info.identifier);
    if (!activity)
        return;
    // The final info is stored before the activity stops being current, so the listed record shows
    // how the change ended.
    activity->updateWithInfo(info);
    const QString key = activity->repository()->identifier();
    // Removed only if the entry is still this activity; finishing an old one again must not clear
    // a newer change of the same repository.
    if (m_repositoryIdentifierToCurrentActivityMap.value(key).lock() == activity)
        m_repositoryIdentifierToCurrentActivityMap.remove(key);
    VLGitNotificationManager::sharedManager().postWorkingCopyActivitiesDidUpdateNotification();
}

std::shared_ptr<VLGitWorkingCopyActivity>
VLGitWorkingCopyActivityManager::currentActivityForRepository(const VLGitRepository& repository) const
{
    VL_ASSERT_MAIN_THREAD();
    return m_repositoryIdentifierToCurrentActivityMap.value(repository.identifier()).lock();
}

QList<std::shared_ptr<VLGitWorkingCopyActivity>>
VLGitWorkingCopyActivityManager::activitiesWithIdentifiers(const QStringList& identifiers) const
{
    VL_ASSERT_MAIN_THREAD();
    QList<std::shared_ptr<VLGitWorkingCopyActivity>> found;
    for (const QString& identifier : identifiers)
        if (auto activity = m_activityLookupTable.value(identifier).lock())
            found.append(activity);
    return found;
}

bool VLGitWorkingCopyActivityManager::isUpdatingRepository(const VLGitRepository& repository) const
{
    const auto activity = currentActivityForRepository(repository);
    return activity && activity->updateAction() != 0;
}
