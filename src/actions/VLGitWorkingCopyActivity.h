/*
 * Holds what is known of one change: an identifier and repository that stay fixed, and an action,
 * user info and progress that later updates replace.
 */
#pragma once

#include "VLGitWorkingCopyActivityInfo.h"

#include <memory>

class VLGitRepository;

// The registry's record of one working-copy change. Main thread only.
class VLGitWorkingCopyActivity {
public:
    VLGitWorkingCopyActivity(const std::shared_ptr<VLGitRepository>& repository, const QString& identifier);

    const QString& identifier() const { return m_identifier; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // Zero until an update sets it; with zero the manager's isUpdatingRepository answers false
    // even while this activity is current.
    qint64 updateAction() const { return m_updateAction; }
    const QVariantMap& userInfo() const { return m_userInfo; }
    // The progress object last given, not a copy.
    const std::shared_ptr<VLProgress>& progress() const { return m_progress; }
    void setProgress(const std::shared_ptr<VLProgress>& progress) { m_progress = progress; }

    void updateWithInfo(const VLGitWorkingCopyActivityInfo& info);

private:
    const QString m_identifier;
    // Shared, so the repository object lives at least as long as the record.
    const std::shared_ptr<VLGitRepository> m_repository;
    qint64 m_updateAction = 0;
    QVariantMap m_userInfo;
    std::shared_ptr<VLProgress> m_progress;
};
