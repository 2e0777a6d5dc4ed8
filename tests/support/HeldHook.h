#pragma once

#include <QString>

// An executable hook that writes its process id, then waits until released, so that a test
// catches a command while git runs it. Its two files go in a folder of their own, outside the
// repository, where they change nothing the test compares. Destruction releases it.
class HeldHook {
public:
    HeldHook(const QString& hookPath, const QString& folder);
    ~HeldHook();
    HeldHook(const HeldHook&) = delete;
    HeldHook& operator=(const HeldHook&) = delete;

    // The hook runs (or ran): it wrote its process id.
    bool hasStarted() const;
    QString processID() const;
    void release() const;

private:
    QString m_processIDPath;
    QString m_releasePath;
};
