#pragma once

#include "Error.h"
#include "VLGitWorkingCopyActivity.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

// The registry of working-copy changes: the current (running) one of each repository and the last
// ones, at most 20; a running change is never pushed out. Main thread only.
class VLGitWorkingCopyActivityManager {
public:
    static constexpr qsizetype MaximumNumberOfActivities = 20;

    static VLGitWorkingCopyActivityManager& sharedManager();

    // Creates the activity when the identifier is new and makes it its repository's current one;
    // refused with an error while the repository has another current activity.
    bool
    createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(const VLGitWorkingCopyActivityInfo& info,
                                                                 ErrorPtr* error);
    void updateProgress(const std::shared_ptr<VLProgress>& progress, const QString& identifier);
    // The activity stays listed but is no longer current.
    void finishWorkingCopyActivityWithWorkingCopyActivityInfo(const VLGitWorkingCopyActivityInfo& info);

    std::shared_ptr<VLGitWorkingCopyActivity>
    currentActivityForRepository(const VLGitRepository& repository) const;
    // The repository's current activity names an update action: its working copy is changing.
    bool isUpdatingRepository(const VLGitRepository& repository) const;
    // Oldest first.
    QList<std::shared_ptr<VLGitWorkingCopyActivity>> activities() const { return m_allActivities; }
    // In the order of the identifiers; unknown ones are skipped.
    QList<std::shared_ptr<VLGitWorkingCopyActivity>>
    activitiesWithIdentifiers(const QStringList& identifiers) const;

private:
    VLGitWorkingCopyActivityManager() = default;
    void removeOldestFinishedActivity();

    QList<std::shared_ptr<VLGitWorkingCopyActivity>> m_allActivities;
    QHash<QString, std::weak_ptr<VLGitWorkingCopyActivity>> m_activityLookupTable;
    QHash<QString, std::weak_ptr<VLGitWorkingCopyActivity>> m_repositoryIdentifierToCurrentActivityMap;
};
