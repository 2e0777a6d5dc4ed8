#pragma once

#include "VLBackgroundTask.h"

#include <QList>
#include <QString>
#include <memory>
#include <unordered_set>

// A view's bookkeeping of its background loads: a result counts only while its task is still
// registered in the session's current run. Restarting drops every outstanding task; the work
// itself runs to its end and its result is then dropped by the owner. Main thread only.
class VLBackgroundSession {
public:
    VLBackgroundSession();

    const QString& identifier() const { return m_identifier; }
    void addTask(const std::shared_ptr<VLBackgroundTask>& task);
    // Only a task of the current run is removed; a stale one leaves the session unchanged.
    void removeTask(const std::shared_ptr<VLBackgroundTask>& task);
    bool validateTask(const std::shared_ptr<VLBackgroundTask>& task) const;
    void restartSession();

    bool hasActiveTasks() const { return !m_tasks.empty(); }
    QList<std::shared_ptr<VLBackgroundTask>> activeTasks() const;

private:
    QString m_identifier;
    std::unordered_set<std::shared_ptr<VLBackgroundTask>> m_tasks;
};
