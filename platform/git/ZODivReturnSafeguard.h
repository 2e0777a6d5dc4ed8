#pragma once

#include "ZODivRepository.h"

#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Where HEAD's branch stood before an undo took it back to an earlier commit, kept on disk from
// just before HEAD moves until the undo ended, so that the window of a Velto killed half-way can
// put the branch back (the commit was only in the reflog then, and what was staged unstaged).
class ZODivReturnSafeguard {
public:
    // Saved before HEAD leaves the commit for the target, with what is staged as a patch against
    // the commit; an error leaves nothing behind.
    static std::optional<ZODivReturnSafeguard> save(const ZODivRepository& repository,
                                                    const QString& commitHash,
                                                    const QString& targetCommitHash,
                                                    const QByteArray& stagedChanges, ErrorPtr* error);
    // The one an undo left, if any.
    static std::optional<ZODivReturnSafeguard> find(const ZODivRepository& repository);
    // Whether the working tree's Git directory may hold one, by its file alone: no git runs.
    static bool mayBeIn(const QString& gitDirectoryPath);
    // The one in the working tree's Git directory gone, without a git run.
    static void discardIn(const QString& gitDirectoryPath);

    // "refs/heads/…", empty for a detached HEAD.
    QString branchRefName() const { return m_branchRefName; }
    // The commit the undo takes back, and the one it goes back to.
    QString commitHash() const { return m_commitHash; }
    QString targetCommitHash() const { return m_targetCommitHash; }
    const QByteArray& stagedChanges() const { return m_stagedChanges; }
    void discard() const;

private:
    explicit ZODivReturnSafeguard(QString path);

    QString m_path;
    QString m_branchRefName;
    QString m_commitHash;
    QString m_targetCommitHash;
    QByteArray m_stagedChanges;
};
