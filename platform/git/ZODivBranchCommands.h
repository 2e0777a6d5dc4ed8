#pragma once

#include "ZODivBranch.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The commits HEAD reaches that neither a revision nor any branch, tag or remote branch does,
// newest first, with the newest one's subject: once HEAD leaves them, only the reflog reaches them.
struct ZODivCommitsLeftBehind {
    QString headCommitHash;
    QStringList commitHashes;
    QString newestSubject;
};

// Where HEAD is: its branch's name, empty when detached, and its commit, empty on an unborn branch.
struct ZODivHead {
    QString branchName;
    QString commitHash;
    // As a checkout names it: the branch's name, or the commit when detached.
    QString revision() const { return branchName.isEmpty() ? commitHash : branchName; }
};

namespace ZODivBranchCommands {

// Every local branch in ref-name order, then the detached HEAD when HEAD is at a commit outside
// the branches; ahead and behind counted against each upstream.
std::optional<QList<ZODivBranch>> allBranches(const ZODivRepository& repository, ErrorPtr* error);

// Binds each branch to the git-svn remote ref its history came from, as git-svn finds it: the
// Subversion URL of the nearest first-parent commit with a "git-svn-id:" line, mapped through
// the git-svn remotes' folder mappings. Runs nothing before git-svn has fetched.
bool readSVNTrackings(const ZODivRepository& repository, QList<ZODivBranch>& branches, ErrorPtr* error);

// Creates refs/heads/<name> at the start point (a full ref name or a commit hash), with the start
// branch as upstream when tracking, and answers the commit it points at. The name must be valid.
std::optional<QString> createBranch(const ZODivRepository& repository, const QString& name,
                                    const QString& startPoint, bool tracks, ErrorPtr* error);
// Deletes the branch only while it still points at the commit, and its settings with it (its
// "branch.<name>" section, as `git branch -d` removes); a branch that moved since stays.
bool deleteBranchAtCommit(const ZODivRepository& repository, const QString& name, const QString& commitHash,
                          ErrorPtr* error);

// Renames refs/heads/<name>, never replacing a branch of the new name (git refuses then); HEAD
// follows a renamed checked-out branch. The new name must be valid.
bool renameBranch(const ZODivRepository& repository, const QString& name, const QString& newName,
                  ErrorPtr* error);
// Deletes the branches one by one, in order. Unforced, a branch git finds not fully merged is
// passed over; the others are still deleted, and the end is a DeleteUnmergedBranch error naming
// the passed-over branches (ZODivMultipleRefNamesErrorKey). A branch git refuses for another reason
// is passed over too; git's words on every such refusal are the error output of the end error (the
// first refusal's, or the unmerged one's).
// `deleted` gets the names of the branches that were deleted, also after a failure.
bool deleteBranches(const ZODivRepository& repository, const QStringList& names, bool force,
                    QStringList* deleted, ErrorPtr* error);
// Creates refs/heads/<name> at the commit only while no branch of that name exists.
bool restoreBranch(const ZODivRepository& repository, const QString& name, const QString& commitHash,
                   ErrorPtr* error);
// The upstream is a full ref name: a remote-tracking branch, or a local branch.
bool setUpstream(const ZODivRepository& repository, const QString& name, const QString& upstreamFullRefName,
                 ErrorPtr* error);
bool unsetUpstream(const ZODivRepository& repository, const QString& name, ErrorPtr* error);
// The branches' settings (each one's "branch.<name>" section) in the repository's own file, in file
// order, by branch name, read by one git: what deleting the branches removes with them. A branch
// without settings has no entry.
std::optional<QHash<QString, QList<std::pair<QString, QString>>>>
branchEntries(const ZODivRepository& repository, const QStringList& names, ErrorPtr* error);
// Of those, its upstream settings (the "remote" and "merge" keys): what unsetUpstream removes, even
// of an upstream whose ref is gone.
std::optional<QList<std::pair<QString, QString>>> upstreamEntries(const ZODivRepository& repository,
                                                                  const QString& name, ErrorPtr* error);
bool isUpstreamEntryKey(const QString& name, const QString& key);
// Writes either back as they were read; entries of keys outside the branch's section are refused.
bool restoreBranchEntries(const ZODivRepository& repository, const QString& name,
                          const QList<std::pair<QString, QString>>& entries, ErrorPtr* error);
// Points every local branch whose upstream is the old full ref name at the new one (which must
// exist), as after the remote branch was renamed; answers the branches moved.
std::optional<QStringList> moveUpstreams(const ZODivRepository& repository,
                                         const QString& upstreamFullRefName,
                                         const QString& newUpstreamFullRefName, ErrorPtr* error);

// What checking out the revision would leave behind (git itself names it only afterwards).
std::optional<ZODivCommitsLeftBehind>
commitsLeftBehindByCheckingOut(const ZODivRepository& repository, const QString& revision, ErrorPtr* error);

// Where HEAD is now.
std::optional<ZODivHead> head(const ZODivRepository& repository, ErrorPtr* error);

// The commits only the revision reaches (ahead) and those only the other one reaches (behind), as
// a background read; git's error when either names no commit, OutputParse on any other answer.
struct CommitCounts {
    quint64 ahead = 0;
    quint64 behind = 0;
};
std::optional<CommitCounts> commitCountsBetween(const ZODivRepository& repository, const QString& revision,
                                                const QString& otherRevision, ErrorPtr* error);

} // namespace ZODivBranchCommands
