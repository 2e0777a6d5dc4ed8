#pragma once

#include "VLGitRepositoryActivityInfo.h"
#include "VLProgress.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;

// One run in the repository activity log: a plain object in memory, never stored.
class VLGitRepositoryActivity {
public:
    using Clock = std::function<QDateTime()>;

    explicit VLGitRepositoryActivity(QString identifier);

    const QString& identifier() const { return m_identifier; }
    const VLGitRepositoryActivityInfo& info() const { return m_info; }
    const QString& name() const { return m_info.name; }
    VLGitRepositoryActivityStatus status() const { return m_info.status; }
    const QDateTime& dateStarted() const { return m_info.dateStarted; }
    const QDateTime& dateFinished() const { return m_info.dateFinished; }
    const QVariantMap& parameters() const { return m_info.parameters; }
    const ErrorPtr& error() const { return m_info.error; }
    const std::optional<VLProgress>& progress() const { return m_progress; }
    // The repository record of the main context, none once it is gone.
    std::shared_ptr<VLGitRepository> repository() const;

    // Seconds: 0 before the start, up to the finish, or up to now while running.
    double timeElapsed(const Clock& now = [] { return QDateTime::currentDateTimeUtc(); }) const;

    // Every value of the snapshot; an absent one clears the field.
    void updateWithInfo(const VLGitRepositoryActivityInfo& info);
    // The value never goes down (VLProgress); the output is replaced.
    void updateProgress(const VLProgress& progress);

private:
    const QString m_identifier;
    VLGitRepositoryActivityInfo m_info;
    std::optional<VLProgress> m_progress;
};
