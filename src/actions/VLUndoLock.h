#pragma once

#include <QString>
#include <memory>

class VLActiveRepository;
class VLGitRepository;

// Keeps a repository's undo locked across the actions of one command (an undo that returns to a
// commit and then replays), so that nothing is undone or redone between them. Taken when made;
// released by release() or, at the latest, when its last holder goes: the handlers of the command
// hold it, so a command that ends on a path that never calls them unlocks all the same. The
// actions' own locks give way to it while it is held (the undo controller keeps the earlier lock);
// released just before the command's last action starts, the lock passes straight to that action.
class VLUndoLock {
public:
    explicit VLUndoLock(const std::shared_ptr<VLGitRepository>& repository);
    ~VLUndoLock();
    VLUndoLock(const VLUndoLock&) = delete;
    VLUndoLock& operator=(const VLUndoLock&) = delete;

    // Does nothing the second time, nor when the lock was held by another command when made.
    void release();

private:
    std::weak_ptr<VLActiveRepository> m_activeRepository;
    QString m_identifier;
};
