#pragma once

#include "ZODivRepository.h"

#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The local changes as they stood before a rewrite of history, kept on disk while it runs and while
// it stays stopped for the user: a copy of the index and a `stash create` commit under a ref of the
// working tree's own, so that they outlive Velto being killed half-way and can be put back.
class ZODivRewriteSafeguard {
public:
    enum class Stage { Running, Stopped };

    // Saved before the rewrite starts from the commit; an error leaves nothing behind.
    static std::optional<ZODivRewriteSafeguard> save(const ZODivRepository& repository,
                                                     const QString& headCommitHash, ErrorPtr* error);
    // The one an earlier rewrite left, if any.
    static std::optional<ZODivRewriteSafeguard> find(const ZODivRepository& repository);

    Stage stage() const { return m_stage; }
    QString headCommitHash() const { return m_headCommitHash; }
    // The rewrite stopped for the user to go on (conflicts, an edit): its end restores it.
    bool markStopped(ErrorPtr* error);
    // The tracked files as the stash commit has them, then the index copy.
    bool restore(ErrorPtr* error) const;
    // What was staged, as a patch against the commit the rewrite started from.
    std::optional<QByteArray> stagedChanges(ErrorPtr* error) const;
    // Ref and files gone.
    void discard() const;

private:
    ZODivRewriteSafeguard(ZODivRepository repository, QString folderPath, QString indexPath);
    bool writeStage(Stage stage, ErrorPtr* error) const;

    ZODivRepository m_repository;
    QString m_folderPath;
    QString m_indexPath;
    Stage m_stage = Stage::Running;
    QString m_headCommitHash;
    QString m_stashCommitHash; // empty when nothing had changed
};
