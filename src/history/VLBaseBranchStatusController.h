#pragma once

#include "KDOperation.h"
#include "VLBackgroundSession.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;

// How far the shown branch and a base branch have moved apart: the commits of the base branch the
// shown one lacks (behind), those it has beyond the base branch (ahead), and whether merging the
// base branch into it would conflict. Computed in the background on a queue every controller
// shares, straight through the Git layer, so no worker of the repository's queue waits on it; a
// reload drops the answers of the one before. A value that could not be computed stays unknown.
// Main thread.
class VLBaseBranchStatusController {
public:
    explicit VLBaseBranchStatusController(std::shared_ptr<VLGitRepository> repository);
    ~VLBaseBranchStatusController();

    // Full ref names (or hashes); empty: none.
    void setBaseBranchRevision(const QString& revision) { m_baseBranchRevision = revision; }
    void setShownRevision(const QString& revision) { m_shownRevision = revision; }
    // Called on the main thread when a reload's values are all in.
    void setDidFinishReloadHandler(std::function<void()> handler) { m_didFinishReload = std::move(handler); }

    // Computes the values anew; without a base branch or a shown ref there is nothing to compute,
    // and the values stay unknown.
    void reload();
    // Every value unknown; starts nothing.
    void reset();
    bool isLoading() const { return m_session.hasActiveTasks(); }

    std::optional<quint64> behindBaseBranchCommitCount() const { return m_behind; }
    std::optional<quint64> aheadBaseBranchCommitCount() const { return m_ahead; }
    std::optional<bool> baseBranchHasConflict() const { return m_hasConflict; }

private:
    void cancelCount();

    const std::shared_ptr<VLGitRepository> m_repository;
    std::weak_ptr<KDOperation> m_count;
    VLBackgroundSession m_session;
    QString m_baseBranchRevision;
    QString m_shownRevision;
    std::function<void()> m_didFinishReload;
    std::optional<quint64> m_behind;
    std::optional<quint64> m_ahead;
    std::optional<bool> m_hasConflict;
    // Answers reach the controller only while it lives.
    const std::shared_ptr<VLBaseBranchStatusController*> m_self = std::make_shared<VLBaseBranchStatusController*>(this);
};
