#pragma once

#include <QString>
#include <memory>

// One named background load registered in a VLBackgroundSession. Main thread only.
class VLBackgroundTask {
public:
    explicit VLBackgroundTask(const QString& name);
    static std::shared_ptr<VLBackgroundTask> taskWithName(const QString& name);

    const QString& name() const { return m_name; }
    // The session run the task was registered in; empty when none.
    const QString& backgroundSessionIdentifier() const { return m_backgroundSessionIdentifier; }
    void setBackgroundSessionIdentifier(const QString& identifier)
    {
        m_backgroundSessionIdentifier = identifier;
    }

private:
    const QString m_name;
    QString m_backgroundSessionIdentifier;
};
