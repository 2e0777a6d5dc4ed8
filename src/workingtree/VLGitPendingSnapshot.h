#pragma once

#include "Error.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLGitWorkingTreeSnapshot.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class VLGitRepository;

// A working-tree snapshot on its way: its operation goes onto the repository's queue ahead of the
// command it is taken for, so it sees the state that command starts from, while the command's undo
// step can be registered at once (a redo must register while the undo manager redoes). Settles
// on the main thread. Main thread only.
class VLGitPendingSnapshot {
public:
    enum class State { Pending, Taken, Failed };

    // The index alone, or the index and the entries' files.
    static std::shared_ptr<VLGitPendingSnapshot>
    snapshotForEntries(const std::shared_ptr<VLGitRepository>& repository,
                       const QList<VLGitWorkingTreeEntry>& entries, bool indexOnly);
    // The index and the files of the entries and of the paths the revisions would write
    // (VLGitWorkingTreeManager::snapshotForApplyingRevisions).
    static std::shared_ptr<VLGitPendingSnapshot>
    snapshotForApplyingRevisions(const std::shared_ptr<VLGitRepository>& repository,
                                 const QList<VLGitWorkingTreeEntry>& entries, const QStringList& revisions,
                                 unsigned mainline, bool mergesRevision);

    State state() const { return m_state; }
    const std::optional<VLGitWorkingTreeSnapshot>& snapshot() const { return m_snapshot; }
    const ErrorPtr& error() const { return m_error; }
    // Runs the handler once the snapshot is taken or has failed (at once when it has).
    void whenSettled(std::function<void(const VLGitPendingSnapshot&)> handler);
    void settle(const std::optional<VLGitWorkingTreeSnapshot>& snapshot, const ErrorPtr& error);

private:
    // Settles the pending snapshot on the main queue with what the manager's handler gets; the
    // manager is kept until then.
    static std::function<void(const VLGitWorkingTreeSnapshot&, const ErrorPtr&)>
    settlingHandler(const std::shared_ptr<VLGitPendingSnapshot>& pending,
                    std::shared_ptr<const void> manager);

    State m_state = State::Pending;
    std::optional<VLGitWorkingTreeSnapshot> m_snapshot;
    ErrorPtr m_error;
    std::vector<std::function<void(const VLGitPendingSnapshot&)>> m_handlers;
};
