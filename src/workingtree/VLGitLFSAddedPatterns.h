#pragma once

#include <QStringList>
#include <mutex>

// What one tracking addition added, shared with its undo. The addition fills it on its worker
// thread as it ends; the undo's removal reads it when it runs, which the working-tree group
// orders after the addition. So an undo taken before the addition has ended (another command
// may hold the undo lock meanwhile) still removes what it added, and only that.
class VLGitLFSAddedPatterns {
public:
    QStringList patterns() const;
    void setPatterns(const QStringList& patterns);

private:
    mutable std::mutex m_mutex;
    QStringList m_patterns;
};
