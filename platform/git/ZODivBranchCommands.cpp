/*
 * Lists, creates, renames, deletes and restores local branches and their settings by running git
 * and reading its output. The functions keep no state between calls; each takes the repository and
 * reports failure through its result and the error pointer. allBranches builds the records from
 * for-each-ref and then fills in upstreams whose remote is missing, and readSVNTrackings can run
 * on that list afterwards to replace its counts for git-svn branches. Undo works in pairs: entries
 * read with branchEntries before a branch goes can be written back with restoreBranchEntries once
 * restoreBranch has made the ref again.
 */
#include "ZODivBranchCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitDirectoryFiles.h"
#include "ZODivCommit.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"
#include "ZODivConstants.h"
#include "ZODivError.h"
#include "ZODivForEachRef.h"
#include "ZODivRef.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Ref names cannot hold NUL or newlines.
const QStringList BranchFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(HEAD)"),
    QStringLiteral("%(upstream)"),
    QStringLiteral("%(upstream:remotename)"),
    QStringLiteral("%(upstream:track,nobracket)"),
    QStringLiteral("%(push)"),
};

// "ahead 2, behind 1", "ahead 2", "behind 1", "gone", or empty when in step or untracked.
void readTrack(const QString& track, ZODivBranch& branch)
{
    // A gone upstream has nothing to count against, so both counts stay 0 and the flag tells this
    // from a branch in step.
    if (track == QLatin1String("gone")) {
        branch.isUpstreamGone = true;
        return;
    }
    // Each side is searched for on its own because git leaves out a side that is zero: "behind 1"
    // sets commitsBehind to 1 and leaves commitsAhead at 0.
    static const QRegularExpression ahead(QStringLiteral("ahead (\\d+)"));
    static const QRegularExpression behind(QStringLiteral("behind (\\d+)"));
    if (const auto match = ahead.match(track); match.hasMatch())
        branch.commitsAhead = match.captured(1).toULongLong();
    if (const auto match = behind.match(track); match.hasMatch())
        branch.commitsBehind = match.captured(1).toULongLong();
}

// The indexes follow the order of BranchFields, so a field added, removed or moved there must be
// matched here.
ZODivBranch branchFromFields(const QList<QByteArrayView>& fields)
{
    const auto field = [&](qsizetype i) { return QString::fromUtf8(fields[i]); };
    ZODivBranch branch;
    branch.fullRefName = field(0);
    // Cuts the prefix by length, without looking for it, which relies on the listing being limited
    // to "refs/heads/": "refs/heads/topic/x" becomes "topic/x".
    branch.refName = branch.fullRefName.mid(int(qstrlen("refs/heads/")));
    branch.commitHash = field(1);
    // git prints "*" for the branch checked out in this worktree and a space for the others.
    branch.isHead = fields[2] == "*";
    // Without an upstream the remote name stays empty, which is how readUpstreamsOfMissingRemotes
    // later finds the branches it has to look at.
    if (!fields[3].isEmpty()) {
        const QString remoteName = field(4);
        // An upstream of this repository has the remote "."; one without a remote is local too.
        branch.trackedRemoteName =
            remoteName.isEmpty() ? QString::fromLatin1(ZODivLocalRemoteName) : remoteName;
        branch.trackedRefNames = {field(3)};
        readTrack(field(5), branch);
    }
    branch.pushRefName = field(6);
    return branch;
}

ErrorPtr invalidNameError(const QString& name)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                       {{QString::fromLatin1(ZODivRevisionErrorKey), name}});
}

QString headsRefName(const QString& name)
{
    return QStringLiteral("refs/heads/") + name;
}

bool checkBranchName(const QString& name, ErrorPtr* error)
{
    if (ZODivRef::isValidRefName(name))
        return true;
    setError(error, invalidNameError(name));
    return false;
}

// git gives no new branch a name beginning with "-", yet update-ref or a fetch into refs/heads
// makes one: a branch that exists is judged by its full name, and it goes after --end-of-options.
bool checkExistingBranchName(const QString& name, ErrorPtr* error)
{
    if (ZODivRef::isValidRefName(name) ||
        (name.startsWith(u'-') && ZODivRef::isValidRefName(headsRefName(name))))
        return true;
    setError(error, invalidNameError(name));
    return false;
}

// For commands whose output does not matter: an empty output is a success, and just a missing one
// is a failure.
bool runInGitDirectory(const ZODivRepository& repository, const GitArguments& arguments, ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
        .has_value();
}

// The HEAD of every worktree of the repository by the name git gives it here: this one's "HEAD",
// "main-worktree/HEAD" and "worktrees/<id>/HEAD" for the others.
QStringList worktreeHeadNames(const ZODivRepository& repository)
{
    // Both paths are made canonical, so that a symbolic link on the way does not make this
    // worktree look like another one and list its HEAD twice.
    const QString own = QDir(repository.gitDirectoryPath()).canonicalPath();
    const QString common = QDir(GitDirectoryFiles::commonDirectoryOf(own)).canonicalPath();
    QStringList names{QStringLiteral("HEAD")};
    // The git directory differs from the common one in a linked worktree; there the main
    // worktree's HEAD needs a name of its own.
    if (own != common)
        names.append(QStringLiteral("main-worktree/HEAD"));
    const QDir linked(QDir(common).filePath(QStringLiteral("worktrees")));
    for (const QString& identifier : linked.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QDir(linked.filePath(identifier)).canonicalPath() != own)
            names.append(QStringLiteral("worktrees/%1/HEAD").arg(identifier));
    }
    return names;
}

// "branch --move" refuses a new name beginning with "-", which only the undo of renaming such a
// branch away asks for: the ref is made under the old name, the HEAD of every worktree on the
// branch and the branch's settings follow it as they follow "branch --move", and only then does
// the other name go, so that no step leaves a HEAD on nothing. The reflog starts again.
bool moveBranchBackToNameLikeAnOption(const ZODivRepository& repository, const QString& name,
                                      const QString& newName, ErrorPtr* error)
{
    const QString refName = headsRefName(name);
    const QString newRefName = headsRefName(newName);
    // The full name is what gets checked, since the short one begins with "-" and could not pass
    // as a name by itself.
    if (!ZODivRef::isValidRefName(newRefName)) {
        setError(error, invalidNameError(newName));
        return false;
    }
    // This hash is used twice: the new ref is created at it, and the old one is deleted only if it
    // still holds it.
    const std::optional<QString> commitHash =
        ZODivRepositoryCommand::commitHashForRevision(repository, refName, error);
    if (!commitHash)
        return false;
    QStringList headsOnBranch;
    for (const QString& head : worktreeHeadNames(repository)) {
        // Empty output and exit status 1 when that HEAD is detached.
        ErrorPtr detached;
        // A failure here goes to a local error and not to the caller, because a detached HEAD is
        // an ordinary case that simply needs no move.
        const std::optional<QByteArray> target = ZODivRepositoryCommand::outputOfRun(
            repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), head},
            ZODivRepositoryCommand::Scope::GitDirectory, &detached);
        if (target && target->trimmed() == refName.toUtf8())
            headsOnBranch.append(head);
    }
    // Read before the first write, so that a config that cannot be read stops the move while
    // nothing has changed. The entries just tell whether there is a section to rename: git fails
    // when asked to rename one that does not exist.
    const std::optional<QList<std::pair<QString, QString>>> settings =
        ZODivConfig::localEntriesOfSections(repository, {QStringLiteral("branch.") + name}, error);
    if (!settings)
        return false;
    // An empty old value makes update-ref refuse a ref that exists.
    GitArguments create{QStringLiteral("update-ref")};
    create.addRevisions({newRefName, *commitHash, QString()});
    if (!runInGitDirectory(repository, create, error))
        return false;
    // From here until the last command both refs exist, so a HEAD already moved and one not yet
    // moved each name a real branch if a step fails.
    for (const QString& head : std::as_const(headsOnBranch)) {
        if (!runInGitDirectory(repository, {QStringLiteral("symbolic-ref"), head, newRefName}, error))
            return false;
    }
    if (!settings->isEmpty() &&
        !runInGitDirectory(repository,
                           {QStringLiteral("config"), QStringLiteral("--local"),
                            QStringLiteral("--rename-section"), QStringLiteral("branch.") + name,
                            QStringLiteral("branch.") + newName},
                           error))
        return false;
    GitArguments remove{QStringLiteral("update-ref"), QStringLiteral("-d")};
    // With the old value given, update-ref deletes the ref only while it still points there; a
    // commit added to the old name in the meantime makes it refuse.
    remove.addRevisions({refName, *commitHash});
    return runInGitDirectory(repository, remove, error);
}

// The Subversion URL of a commit message's last "git-svn-id: <url>@<revision> <uuid>" line, the
// one git-svn reads; empty without one.
QString gitSVNIdURL(const QByteArray& message)
{
    // Each matching line overwrites the one before, which leaves the last. A line without "@"
    // changes nothing, so an earlier URL then stays.
    QString url;
    for (const QByteArray& line : message.split('\n')) {
        if (!line.startsWith("git-svn-id: "))
            continue;
        const QByteArray value = line.mid(int(qstrlen("git-svn-id: "))).split(' ').value(0);
        const qsizetype at = value.lastIndexOf('@');
        if (at > 0)
            url = QString::fromUtf8(value.left(at));
    }
    return url;
}

// The ref a folder of the Subversion repository maps to: "trunk:refs/remotes/svn/trunk" takes the
// folder itself, "branches/*:refs/remotes/svn/*" each folder one level below.
std::optional<QString> refNameOfSVNFolder(const QStringList& refSpecs, const QString& folder)
{
    // The first spec that fits wins, so the order in which the caller joins the lists decides
    // between overlapping ones.
    for (const QString& refSpec : refSpecs) {
        const qsizetype colon = refSpec.indexOf(u':');
        if (colon < 0)
            continue;
        const QString left = refSpec.left(colon);
        const QString right = refSpec.mid(colon + 1);
        const qsizetype star = left.indexOf(u'*');
        if (star < 0) {
            if (left == folder)
                return right;
            continue;
        }
        const QString prefix = left.left(star);
        const QString suffix = left.mid(star + 1);
        if (folder.size() <= prefix.size() + suffix.size() || !folder.startsWith(prefix) ||
            !folder.endsWith(suffix))
            continue;
        const QString name = folder.mid(prefix.size(), folder.size() - prefix.size() - suffix.size());
        if (!name.contains(u'/'))
            return QString(right).replace(u'*', name);
    }
    return std::nullopt;
}

// A URL as git-svn writes it into its ids: without the user name ("svn://ada@host/x" is
// "svn://host/x").
QString withoutUserName(const QString& url)
{
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype at = url.indexOf(u'@');
    const qsizetype path = url.indexOf(u'/', scheme + 3);
    if (scheme < 0 || at < 0 || (path >= 0 && path < at))
        return url;
    return url.left(scheme + 3) + url.mid(at + 1);
}

// The git-svn remote and ref of a Subversion URL; git-svn writes "rewriteRoot" into its ids
// instead of the URL when one is set.
void bindSVNURL(const QList<ZODivRemote>& remotes, const QString& url, ZODivBranch& branch)
{
    // A remote whose root fits but whose specs do not map the folder is passed over, and the next
    // one is tried. When none fits, the branch keeps its empty git-svn fields.
    for (const ZODivRemote& remote : remotes) {
        if (!remote.isSVNRemote)
            continue;
        QString root = remote.lastConfigValue(QStringLiteral("rewriteroot"));
        if (root.isEmpty())
            root = withoutUserName(remote.URL);
        // Trailing slashes go first, because the comparison below adds exactly one.
        while (root.endsWith(u'/'))
            root.chop(1);
        if (root.isEmpty() || (url != root && !url.startsWith(root + u'/')))
            continue;
        const QString folder = url.mid(root.size() + 1);
        if (const auto refName = refNameOfSVNFolder(
                remote.SVNTrunkRefSpecs + remote.SVNBranchRefSpecs + remote.SVNTagRefSpecs, folder)) {
            branch.trackedSVNRemoteName = remote.name;
            // Completed to a full ref name, so that the count against it does not depend on how
            // git looks up short names.
            branch.trackedSVNRefName =
                refName->startsWith(QLatin1String("refs/")) ? *refName : QStringLiteral("refs/") + *refName;
            return;
        }
    }
}

bool isUpstreamKey(const QString& name, const QString& key)
{
    // The whole key is compared, so the settings of branch "a.b" are never taken for those of "a",
    // and others such as "pushremote" do not count as upstream.
    const QString section = QStringLiteral("branch.") + name + u'.';
    return key == section + QStringLiteral("remote") || key == section + QStringLiteral("merge");
}

// git names no upstream for a branch whose remote was deleted after it was set, yet pull and push
// still go by branch.<name>.remote and fail; such a branch reads as tracking a gone branch of that
// remote, so that its upstream can be seen, changed and unset.
bool readUpstreamsOfMissingRemotes(const ZODivRepository& repository, QList<ZODivBranch>& branches,
                                   ErrorPtr* error)
{
    // The config is read only when at least one listed branch has no upstream remote yet.
    if (std::all_of(branches.cbegin(), branches.cend(), [](const ZODivBranch& b) {
            return b.fullRefName.isEmpty() || !b.trackedRemoteName.isEmpty();
        }))
        return true;
    const auto values = ZODivConfig::configWithRepository(repository).allEffectiveConfigValues(error);
    if (!values)
        return false;
    for (ZODivBranch& branch : branches) {
        if (branch.fullRefName.isEmpty() || !branch.trackedRemoteName.isEmpty())
            continue;
        const QString remoteName =
            values->value(QStringLiteral("branch.") + branch.refName + QStringLiteral(".remote")).value(0);
        // The remote "." is this repository itself and cannot have been deleted, so such a branch
        // stays untracked.
        if (remoteName.isEmpty() || remoteName == QLatin1String(ZODivLocalRemoteName))
            continue;
        // The remote's name is all that is known: trackedRefNames stays empty, so a reader must
        // not expect a ref name wherever a remote name is set.
        branch.trackedRemoteName = remoteName;
        branch.isUpstreamGone = true;
    }
    return true;
}

} // namespace

namespace ZODivBranchCommands {

std::optional<QList<ZODivBranch>> allBranches(const ZODivRepository& repository, ErrorPtr* error)
{
    QList<ZODivBranch> branches;
    if (!ZODivForEachRef::forEachRecord(
            repository, BranchFields, QStringLiteral("refs/heads/"),
            [&](const QList<QByteArrayView>& fields) { branches.append(branchFromFields(fields)); }, error))
        return std::nullopt;
    if (!readUpstreamsOfMissingRemotes(repository, branches, error))
        return std::nullopt;
    // When a listed branch is HEAD the list is complete; otherwise HEAD is looked up by itself.
    if (std::any_of(branches.cbegin(), branches.cend(), [](const ZODivBranch& b) { return b.isHead; }))
        return branches;
    // HEAD on no listed branch: detached at a commit, or unborn (no commit to record).
    ErrorPtr headError;
    const std::optional<QString> head = ZODivRepositoryCommand::commitHashForRevision(
        repository, QString::fromLatin1(ZODivHEADRevision), &headError);
    // UnknownRevision is the answer for an unborn HEAD, which adds no record. Other errors fail
    // the whole listing, so that a repository that could not be read does not pass for one without
    // a HEAD.
    if (!head && !headError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision))) {
        setError(error, headError);
        return std::nullopt;
    }
    if (head) {
        // Both ref names stay empty, which is what isDetachedHead() goes by. The record comes
        // after the real branches.
        ZODivBranch detached;
        detached.commitHash = *head;
        detached.isHead = true;
        branches.append(detached);
    }
    return branches;
}

bool readSVNTrackings(const ZODivRepository& repository, QList<ZODivBranch>& branches, ErrorPtr* error)
{
    // The cheap tests come first: this file, then the remotes. A log and perhaps a count for each
    // branch follow only where git-svn is in use.
    if (!QFileInfo::exists(QDir(repository.gitDirectoryPath()).filePath(QStringLiteral("svn/.metadata"))))
        return true;
    const auto remotes = ZODivRemoteCommands::allRemotes(repository, error);
    if (!remotes)
        return false;
    if (std::none_of(remotes->cbegin(), remotes->cend(), [](const ZODivRemote& r) { return r.isSVNRemote; }))
        return true;
    for (ZODivBranch& branch : branches) {
        if (branch.isDetachedHead() || branch.commitHash.isEmpty())
            continue;
        // Finds the newest commit with an id line: --grep filters before --max-count counts.
        // --first-parent keeps to the branch's own line, so that the id of a branch merged into it
        // is not mistaken for its own.
        GitArguments arguments{QStringLiteral("log"),
                               QStringLiteral("--first-parent"),
                               QStringLiteral("--no-show-signature"),
                               QStringLiteral("--max-count=1"),
                               QStringLiteral("--format=%B"),
                               QStringLiteral("--grep=^git-svn-id: ")};
        arguments.addRevisions({branch.commitHash});
        const auto message = ZODivRepositoryCommand::outputOfBackgroundRead(
            repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
        // No matching commit gives empty output and leaves the branch unbound; a missing output is
        // a failed run and ends the call.
        if (!message)
            return false;
        if (const QString url = gitSVNIdURL(*message); !url.isEmpty())
            bindSVNURL(*remotes, url, branch);
        if (branch.trackedSVNRefName.isEmpty())
            continue;
        // git-svn sets no upstream, so git's own count knows nothing of what awaits a dcommit.
        const std::optional<CommitCounts> counts =
            commitCountsBetween(repository, branch.commitHash, branch.trackedSVNRefName, error);
        if (!counts)
            return false;
        // Replaces the counts read from git's upstream, so for a bound branch ahead and behind are
        // measured against the git-svn ref.
        branch.commitsAhead = counts->ahead;
        branch.commitsBehind = counts->behind;
    }
    return true;
}

std::optional<QString> createBranch(const ZODivRepository& repository, const QString& name,
                                    const QString& startPoint, bool tracks, ErrorPtr* error)
{
    if (!ZODivRef::isValidRefName(name)) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ZODivRevisionErrorKey), name}}));
        return std::nullopt;
    }
    // One of the two options is passed in either case, so the user's "branch.autoSetupMerge" has
    // no say in whether an upstream is set.
    GitArguments arguments{QStringLiteral("branch"), QStringLiteral("--quiet"),
                           tracks ? QStringLiteral("--track") : QStringLiteral("--no-track")};
    arguments.addRevisions({name, startPoint});
    if (!ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                             ZODivRepositoryCommand::Scope::GitDirectory, error))
        return std::nullopt;
    // Asked for by its full name, since git would prefer a tag of the same short name. The hash
    // returned is the one deleteBranchAtCommit needs to take the new branch away again.
    return ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("refs/heads/") + name,
                                                         error);
}

bool deleteBranchAtCommit(const ZODivRepository& repository, const QString& name, const QString& commitHash,
                          ErrorPtr* error)
{
    // update-ref checks the old value and nothing else: a branch that has moved since is kept, but
    // unlike "branch -d" it does not ask whether the commits are merged. The settings are removed
    // only after the ref is gone, so a refused deletion leaves them as they were.
    GitArguments arguments{QStringLiteral("update-ref"), QStringLiteral("-d")};
    arguments.addRevisions({QStringLiteral("refs/heads/") + name, commitHash});
    // Left behind, an upstream the branch was created with would be that of the next branch of
    // its name, made without one.
    return ZODivRepositoryCommand::outputOfRun(repository, arguments,
                                               ZODivRepositoryCommand::Scope::GitDirectory, error)
               .has_value() &&
           ZODivConfigWriter(repository).removeSection(QStringLiteral("branch.") + name, error);
}

bool renameBranch(const ZODivRepository& repository, const QString& name, const QString& newName,
                  ErrorPtr* error)
{
    if (!checkExistingBranchName(name, error))
        return false;
    // The old name may begin with "-", but git accepts no such new name, so this case takes the
    // longer way. Both ways refuse a new name that is already in use.
    if (newName.startsWith(u'-'))
        return moveBranchBackToNameLikeAnOption(repository, name, newName, error);
    if (!checkBranchName(newName, error))
        return false;
    GitArguments arguments{QStringLiteral("branch"), QStringLiteral("--move")};
    arguments.addRevisions({name, newName});
    return runInGitDirectory(repository, arguments, error);
}

bool deleteBranches(const ZODivRepository& repository, const QStringList& names, bool force,
                    QStringList* deleted, ErrorPtr* error)
{
    QStringList unmerged;
    ErrorPtr refusal;
    QStringList refusalOutputs;
    // Each branch ends up deleted, unmerged or refused, and the loop goes on after all three. An
    // invalid name is different: it ends the call at once, when branches before it may already be
    // deleted, as the deleted list then shows.
    for (const QString& name : names) {
        if (!checkExistingBranchName(name, error))
            return false;
        // One run per branch: git names the unmerged ones only in prose.
        GitArguments arguments{QStringLiteral("branch"), force ? QStringLiteral("-D") : QStringLiteral("-d")};
        arguments.addRevision(name);
        ErrorPtr runError;
        if (runInGitDirectory(repository, arguments, &runError)) {
            if (deleted)
                deleted->append(name);
            continue;
        }
        // Unmerged branches are set apart because the caller can ask about them and call again
        // with force; with force the same answer counts as an ordinary refusal.
        if (!force && runError->is(ZODivErrorDomain, int(ZODivErrorCode::DeleteUnmergedBranch))) {
            unmerged.append(name);
            continue;
        }
        // Like one "git branch -d" of them all, a refusal leaves the branches after it to their turn.
        if (!refusal)
            refusal = runError;
        // The first refusal supplies the domain, code and details of the error, while the output
        // of every refused run is collected for its text.
        refusalOutputs.append(runError->userInfo()
                                  .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                                  .toString()
                                  .trimmed());
    }
    if (unmerged.isEmpty() && !refusal)
        return true;
    // With "a" deleted, "b" unmerged and "c" refused, the error is DeleteUnmergedBranch, names "b"
    // alone and carries git's words about "c". Without "b" it would have the domain and code of
    // the refusal of "c".
    QVariantMap userInfo = refusal ? refusal->userInfo() : QVariantMap{};
    if (refusal)
        userInfo.insert(QString::fromLatin1(ZODivCommandErrorOutputErrorKey),
                        refusalOutputs.join(QLatin1Char('\n')));
    if (unmerged.isEmpty()) {
        setError(error, Error::make(refusal->domain(), refusal->code(), userInfo));
        return false;
    }
    // The unmerged ones are asked about; git's words on the others go with them.
    userInfo.insert(QString::fromLatin1(ZODivMultipleRefNamesErrorKey), unmerged);
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain),
                                int(ZODivErrorCode::DeleteUnmergedBranch), userInfo));
    return false;
}

bool restoreBranch(const ZODivRepository& repository, const QString& name, const QString& commitHash,
                   ErrorPtr* error)
{
    if (!checkExistingBranchName(name, error))
        return false;
    // An empty old value makes update-ref refuse a ref that exists.
    GitArguments arguments{QStringLiteral("update-ref")};
    // The order is ref, new value, old value. Just the ref comes back here; the branch's settings
    // need restoreBranchEntries.
    arguments.addRevisions({headsRefName(name), commitHash, QString()});
    return runInGitDirectory(repository, arguments, error);
}

bool setUpstream(const ZODivRepository& repository, const QString& name, const QString& upstreamFullRefName,
                 ErrorPtr* error)
{
    if (!checkExistingBranchName(name, error))
        return false;
    // A full name is required because a short one such as "origin/main" could also be that of a
    // local branch, and git would have to choose.
    if (!upstreamFullRefName.startsWith(QLatin1String("refs/")) ||
        !ZODivRef::isValidRefName(upstreamFullRefName)) {
        setError(error, invalidNameError(upstreamFullRefName));
        return false;
    }
    // git accepts only an upstream that exists, so a ref that is to be tracked must be created or
    // fetched before this call.
    GitArguments arguments{QStringLiteral("branch"),
                           QStringLiteral("--set-upstream-to=") + upstreamFullRefName};
    arguments.addRevision(name);
    return runInGitDirectory(repository, arguments, error);
}

bool unsetUpstream(const ZODivRepository& repository, const QString& name, ErrorPtr* error)
{
    if (!checkExistingBranchName(name, error))
        return false;
    // git reports an error for a branch that has no upstream, and this call then fails with it.
    GitArguments arguments{QStringLiteral("branch"), QStringLiteral("--unset-upstream")};
    arguments.addRevision(name);
    return runInGitDirectory(repository, arguments, error);
}

std::optional<QHash<QString, QList<std::pair<QString, QString>>>>
branchEntries(const ZODivRepository& repository, const QStringList& names, ErrorPtr* error)
{
    QStringList sections;
    for (const QString& name : names) {
        if (!checkExistingBranchName(name, error))
            return std::nullopt;
        sections.append(QStringLiteral("branch.") + name);
    }
    const auto entries = ZODivConfig::localEntriesOfSections(repository, sections, error);
    if (!entries)
        return std::nullopt;
    // A key is "branch.<name>.<variable>", the variable without a dot; the name may hold dots.
    const qsizetype nameStart = QStringLiteral("branch.").size();
    QHash<QString, QList<std::pair<QString, QString>>> entriesByName;
    // For "branch.a.b.remote" the name starts at 7 and the last dot is at 10, so the 3 characters
    // "a.b" are the name. Entries keep their full keys and their order, as restoreBranchEntries
    // needs them. A branch without settings gets no place in the hash.
    for (const auto& entry : *entries)
        entriesByName[entry.first.mid(nameStart, entry.first.lastIndexOf(u'.') - nameStart)].append(entry);
    return entriesByName;
}

std::optional<QList<std::pair<QString, QString>>> upstreamEntries(const ZODivRepository& repository,
                                                                  const QString& name, ErrorPtr* error)
{
    const auto entriesByName = branchEntries(repository, {name}, error);
    if (!entriesByName)
        return std::nullopt;
    // A branch without settings gives an empty list, not an error. The filter then drops settings
    // that say nothing of the upstream, such as "rebase".
    auto entries = entriesByName->value(name);
    entries.removeIf([&](const auto& entry) { return !isUpstreamKey(name, entry.first); });
    return entries;
}

bool isUpstreamEntryKey(const QString& name, const QString& key)
{
    return isUpstreamKey(name, key);
}

bool restoreBranchEntries(const ZODivRepository& repository, const QString& name,
                          const QList<std::pair<QString, QString>>& entries, ErrorPtr* error)
{
    if (!checkExistingBranchName(name, error))
        return false;
    // A key of the section itself ("branch.a.b.remote" is one of branch "a.b", not of a subsection).
    const QString section = QStringLiteral("branch.") + name + u'.';
    // All keys are checked before the first is written, so a wrong one leaves the config
    // untouched.
    for (const auto& [key, value] : entries) {
        // For the branch "a" the section "branch.a." has 9 characters. "branch.a.b.remote" also
        // starts with it but has another dot at 10, so it belongs to the branch "a.b" and is
        // refused, as is a key that ends with the section.
        if (!key.startsWith(section) || key.size() == section.size() ||
            key.indexOf(u'.', section.size()) != -1) {
            setError(error, invalidNameError(key));
            return false;
        }
    }
    for (const auto& [key, value] : entries) {
        // --add keeps values already there, so a key with several values, such as two "merge"
        // lines, comes back whole. For the same reason, entries still in the config would be
        // doubled. The "--" lets a value begin with "-".
        const GitArguments arguments{QStringLiteral("config"),
                                     QStringLiteral("--local"),
                                     QStringLiteral("--add"),
                                     QStringLiteral("--"),
                                     key,
                                     value};
        if (!runInGitDirectory(repository, arguments, error))
            return false;
    }
    return true;
}

std::optional<QStringList> moveUpstreams(const ZODivRepository& repository,
                                         const QString& upstreamFullRefName,
                                         const QString& newUpstreamFullRefName, ErrorPtr* error)
{
    // The names are collected first and the upstreams changed only after the listing has ended, so
    // git is not listing upstreams while they change.
    QStringList names;
    if (!ZODivForEachRef::forEachRecord(
            repository, {QStringLiteral("%(refname:strip=2)"), QStringLiteral("%(upstream)")},
            QStringLiteral("refs/heads/"),
            [&](const QList<QByteArrayView>& fields) {
                if (QString::fromUtf8(fields[1]) == upstreamFullRefName)
                    names.append(QString::fromUtf8(fields[0]));
            },
            error))
        return std::nullopt;
    QStringList moved;
    // Stops at the first failure; the branches before it keep their new upstream, though no list
    // of them is returned then.
    for (const QString& name : names) {
        if (!setUpstream(repository, name, newUpstreamFullRefName, error))
            return std::nullopt;
        moved.append(name);
    }
    return moved;
}

std::optional<ZODivCommitsLeftBehind> commitsLeftBehindByCheckingOut(const ZODivRepository& repository,
                                                                     const QString& revision, ErrorPtr* error)
{
    ZODivCommitsLeftBehind leftBehind;
    // An unborn HEAD has no commit to leave behind and ends here with the error of the lookup.
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(repository, QStringLiteral("HEAD"), error);
    if (!head)
        return std::nullopt;
    ErrorPtr targetError;
    const std::optional<QString> target =
        ZODivRepositoryCommand::commitHashForRevision(repository, revision, &targetError);
    // A full hash not fetched yet (a submodule's recorded commit before its update fetches it)
    // holds nothing known here: every commit only HEAD holds is left behind.
    static const QRegularExpression fullHash(QStringLiteral("^(?:[0-9a-f]{40}|[0-9a-f]{64})$"));
    // Both conditions are needed: a mistyped branch name is unknown too, but it is no full hash
    // and must fail instead of being taken for a commit yet to be fetched.
    if (!target && !(targetError && targetError->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)) &&
                     fullHash.match(revision).hasMatch())) {
        setError(error, targetError);
        return std::nullopt;
    }
    leftBehind.headCommitHash = *head;
    // The second --not turns back to HEAD and the target, which come as hashes.
    GitArguments list{QStringLiteral("rev-list"), QStringLiteral("--not"),     QStringLiteral("--branches"),
                      QStringLiteral("--tags"),   QStringLiteral("--remotes"), QStringLiteral("--not")};
    list.addRevision(*head);
    if (target)
        list.addRevision(QLatin1Char('^') + *target);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, list, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    leftBehind.commitHashes = ZODivCommit::commitHashesFromListOutput(*output);
    // The subject stays empty when nothing is left behind, and the second git run is spared.
    if (leftBehind.commitHashes.isEmpty())
        return leftBehind;
    GitArguments subject{QStringLiteral("log"),         QStringLiteral("-1"),
                         QStringLiteral("--no-walk"),   QStringLiteral("--no-show-signature"),
                         QStringLiteral("--format=%s"), QStringLiteral("--encoding=UTF-8")};
    // rev-list prints newest commits first, so the first hash is the one whose subject describes
    // the list.
    subject.addRevision(leftBehind.commitHashes.first());
    const std::optional<QByteArray> subjectOutput = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, subject, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!subjectOutput)
        return std::nullopt;
    leftBehind.newestSubject = QString::fromUtf8(subjectOutput->trimmed());
    return leftBehind;
}

std::optional<ZODivHead> head(const ZODivRepository& repository, ErrorPtr* error)
{
    const QString branchPrefix = QStringLiteral("refs/heads/");
    // Empty output and exit status 1 when HEAD is detached.
    ErrorPtr detached;
    const std::optional<QByteArray> symbolic = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")},
        ZODivRepositoryCommand::Scope::GitDirectory, &detached);
    // The two reads together tell the states apart: a ref and a commit is a branch, a ref alone is
    // an unborn branch with an empty commitHash, and a commit alone is a detached HEAD with an
    // empty branchName.
    ZODivHead head;
    if (symbolic) {
        const QString refName = QString::fromUtf8(symbolic->trimmed());
        // A HEAD that names a ref outside "refs/heads/" gets no branch name and so looks detached
        // to the caller.
        if (refName.startsWith(branchPrefix))
            head.branchName = refName.mid(branchPrefix.size());
    }
    // --verify asks for exactly one object and "^{commit}" for one that is a commit, so the ref
    // name of an unborn branch is not printed back as if it were a hash.
    GitArguments verify{QStringLiteral("rev-parse"), QStringLiteral("-q"), QStringLiteral("--verify"),
                        QStringLiteral("HEAD^{commit}")};
    ErrorPtr unborn;
    const std::optional<QByteArray> commit = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, verify, ZODivRepositoryCommand::Scope::GitDirectory, &unborn);
    if (commit)
        head.commitHash = QString::fromLatin1(commit->trimmed());
    else if (!symbolic) {
        // Neither a branch nor a commit: no repository git can read.
        setError(error, unborn ? unborn : detached);
        return std::nullopt;
    }
    return head;
}

std::optional<CommitCounts> commitCountsBetween(const ZODivRepository& repository, const QString& revision,
                                                const QString& otherRevision, ErrorPtr* error)
{
    GitArguments count{QStringLiteral("rev-list"), QStringLiteral("--left-right"), QStringLiteral("--count")};
    // Three dots select the commits that just one of the two sides reaches, and --left-right
    // counts them by side. The left side is what revision has beyond otherRevision, its "ahead",
    // so swapping the arguments swaps the counts.
    count.addRevision(revision + QStringLiteral("...") + otherRevision);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, count, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    // "<ahead>\t<behind>\n"
    const QList<QByteArray> sides = output->trimmed().split('\t');
    bool aheadIsNumber = false;
    bool behindIsNumber = false;
    // "3\t1" reads as 3 ahead and 1 behind. value() gives an empty text for a missing side, which
    // fails to convert, so short output reaches the check below without an index out of range.
    const CommitCounts counts{sides.value(0).toULongLong(&aheadIsNumber),
                              sides.value(1).toULongLong(&behindIsNumber)};
    if (sides.size() != 2 || !aheadIsNumber || !behindIsNumber) {
        setError(
            error,
            Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                        {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("rev-list")},
                         {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(*output)}}));
        return std::nullopt;
    }
    return counts;
}

} // namespace ZODivBranchCommands
