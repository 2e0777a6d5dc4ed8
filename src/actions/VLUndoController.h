#pragma once

#include <QString>

// The undo lock of one repository: while a command that changes the repository runs, undo and
// redo are unavailable. One lock at a time; only its own identifier unlocks it. Main thread only.
class VLUndoController {
public:
    bool isLocked() const { return !m_lockIdentifier.isEmpty(); }
    const QString& lockIdentifier() const { return m_lockIdentifier; }
    // Keeps an earlier lock and logs the refused one.
    void lock(const QString& identifier);
    void unlock(const QString& identifier);

private:
    QString m_lockIdentifier;
};
