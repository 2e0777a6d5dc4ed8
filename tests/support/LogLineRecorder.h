#pragma once

#include <QStringList>

// Records every line logged while it lives, as "category: message", in place of the installed
// message handler, which it puts back when it goes. Any thread may log meanwhile, also while the
// recorder goes: lines are recorded under a lock. One recorder at a time.
class LogLineRecorder {
public:
    LogLineRecorder();
    ~LogLineRecorder();
    LogLineRecorder(const LogLineRecorder&) = delete;
    LogLineRecorder& operator=(const LogLineRecorder&) = delete;

    QStringList lines() const;
    void clear();
};
