#pragma once

#include "VLGitCommit.h"

#include <QList>
#include <QStringList>
#include <memory>

class VLGitRepository;

// Helpers on commits and their hashes that history views, menus and drags share.
class VLGitCommitHelpers {
public:
    // The commit of a Git-layer commit in the main context's record of its repository; null when
    // no record has that folder. Main thread only.
    static VLGitCommit commitFromGitCommit(const ZODivCommit& gitCommit,
                                           const ZODivRepository& gitRepository);
    static VLGitCommit commitFromGitCommit(const ZODivCommit& gitCommit,
                                           const std::shared_ptr<VLGitRepository>& repository);
    // A full SHA-1 (40) or SHA-256 (64) hash, in either case.
    static bool isCommitHash(const QString& revision);
    // The short form of a full hash; any other revision as it is.
    static QString shortRevisionFromRevision(const QString& revision);
    static QString shortCommitHashFromCommitHash(const QString& commitHash);
    // The hashes of commits given in list order (newest first), in the order cherry-pick and
    // revert apply them: oldest first.
    static QStringList reversedRevisionsForCherryPickFromCommits(const QList<VLGitCommit>& commits);
    static QStringList reversedRevisionsForRevertFromCommits(const QList<VLGitCommit>& commits);
    static QStringList
    reversedRevisionsByTopoOrderAndCommitterDateFromCommits(const QList<VLGitCommit>& commits);
};
