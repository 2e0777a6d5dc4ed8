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

    // Saved before the rewrite starts from the commit; an error leaves nothing behind. An amend's
    // rewrite starts from the commit of the staged changes made on top of `headBeforeAmendCommitHash`.
    static std::optional<ZODivRewriteSafeguard> save(const ZODivRepository& repository,
                                                     const QString& headCommitHash, ErrorPtr* error,
                                                     const QString& headBeforeAmendCommitHash = {});
    // The one an earlier rewrite left, if any.
    static std::optional<ZODivRewriteSafeguard> find(const ZODivRepository& repository);
    // Whether the working tree's Git directory may hold one, or an amend's commit of the staged
    // changes, by their files alone: no git runs.
    static bool mayBeIn(const QString& gitDirectoryPath);
    // An amend of an older commit commits the staged changes before its rewrite's safeguard can be
    // saved (that one starts from the commit): the commit the amend began at is on disk from just
    // before that commit until the safeguard holds it.
    static bool saveAmendStart(const ZODivRepository& repository, const QString& headCommitHash,
                               ErrorPtr* error);
    static std::optional<QString> amendStart(const ZODivRepository& repository);
    static void discardAmendStart(const ZODivRepository& repository);

    Stage stage() const { return m_stage; }
    QString headCommitHash() const { return m_headCommitHash; }
    // The rewrite stopped for the user to go on (conflicts, an edit): its end restores it.
    bool markStopped(ErrorPtr* error);
    // Once an amend's rewrite is aborted, HEAD goes back there with the staged changes staged again.
    QString headBeforeAmendCommitHash() const { return m_headBeforeAmendCommitHash; }
    // The tracked files as the stash commit has them, then the index copy.
    bool restore(ErrorPtr* error) const;
    // What was staged, as a patch against the commit the rewrite started from.
    std::optional<QByteArray> stagedChanges(ErrorPtr* error) const;
    // Whether anything had changed before the rewrite: without that there is nothing to put back.
    bool hasLocalChanges() const { return !m_stashCommitHash.isEmpty(); }
    // Whether restore() would overwrite something made since: content of the index or of a tracked
    // file that neither HEAD nor the saved index nor the saved files have, or an untracked file
    // where the changes add one.
    std::optional<bool> restoreOverwritesChanges(ErrorPtr* error) const;
    // The saved changes onto the stash list, newest, under the message, for the user to apply.
    bool storeOnStashList(const QString& message, ErrorPtr* error) const;
    // Ref and files gone.
    void discard() const;

private:
    ZODivRewriteSafeguard(ZODivRepository repository, QString folderPath, QString indexPath);
    bool writeStage(Stage stage, ErrorPtr* error) const;
    std::optional<bool> isAddedFileInTheWay(ErrorPtr* error) const;

    ZODivRepository m_repository;
    QString m_folderPath;
    QString m_indexPath;
    Stage m_stage = Stage::Running;
    QString m_headCommitHash;
    QString m_stashCommitHash; // empty when nothing had changed
    QString m_headBeforeAmendCommitHash; // empty but for an amend
};
