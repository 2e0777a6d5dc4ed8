#pragma once

#include "VLProgress.h"
#include "VLServiceActivityInfo.h"

#include <memory>
#include <optional>

class VLService;
class VLServiceAccount;

// One run of a service operation as the activity log shows it. Its account and repository fields
// are copies, so a finished record stays readable after they are deleted. Main thread only.
class VLServiceActivity {
public:
    explicit VLServiceActivity(QString identifier);

    // Copies the run's values; the account and repository fields from the main context.
    void updateWithServiceActivityInfo(const VLServiceActivityInfo& info);
    void updateProgress(const VLProgress& progress);

    const QString& identifier() const { return m_identifier; }
    const QString& name() const { return m_name; }
    // In UTC.
    const QDateTime& dateStarted() const { return m_dateStarted; }
    const QDateTime& dateFinished() const { return m_dateFinished; }
    VLServiceActivityStatus status() const { return m_status; }
    bool isRunning() const { return m_status == VLServiceActivityStatus::Running; }
    const QString& serviceIdentifier() const { return m_serviceIdentifier; }
    const QString& serviceRepositoryIdentifier() const { return m_serviceRepositoryIdentifier; }
    const QString& serviceName() const { return m_serviceName; }
    const QString& serviceHostname() const { return m_serviceHostname; }
    quint64 serviceType() const { return m_serviceType; }
    const QString& operationClassName() const { return m_operationClassName; }
    bool isUpdatePullRequestsActivity() const { return m_isUpdatePullRequestsOperation; }
    const QString& serviceAccountIdentifier() const { return m_serviceAccountIdentifier; }
    const QString& serviceAccountUsername() const { return m_serviceAccountUsername; }
    const QVariantMap& parameters() const { return m_parameters; }
    // Absent until the first progress report.
    const std::optional<VLProgress>& progress() const { return m_progress; }
    const ErrorPtr& error() const { return m_error; }
    // Seconds: 0 before the start, up to now while running, fixed once finished.
    double timeElapsed() const;

private:
    QString m_identifier;
    QString m_name;
    QDateTime m_dateStarted;
    QDateTime m_dateFinished;
    VLServiceActivityStatus m_status = VLServiceActivityStatus::NotSet;
    QString m_serviceIdentifier;
    QString m_serviceRepositoryIdentifier;
    QString m_serviceName;
    QString m_serviceHostname;
    quint64 m_serviceType = 0;
    QString m_operationClassName;
    bool m_isUpdatePullRequestsOperation = false;
    QString m_serviceAccountIdentifier;
    QString m_serviceAccountUsername;
    QVariantMap m_parameters;
    std::optional<VLProgress> m_progress;
    ErrorPtr m_error;
    std::shared_ptr<VLServiceAccount> m_runningServiceAccount;
    std::shared_ptr<VLService> m_runningService;
};
