#pragma once

#include "GitRunner.h"

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Turns a run that did not succeed into an error of ZODivErrorDomain, its code recognised from
// what git printed. Every error carries the arguments, exit status, both outputs and the variables
// Velto added to the environment, each passed through the one secret rule (VLSecretRedactor).
class ZODivErrorClassifier {
public:
    // Null for a successful run.
    static ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result);

    // Why git failed, from what it printed: each of its "fatal:" and "error:" lines without the
    // prefix, one a line. git ends many refusals with a bare "fatal: Aborting." after its reason,
    // and some writers (a failed mkdir in init, a submodule check, ssh) print their reason
    // unprefixed: then the first paragraph of what remains, its lines joined, without git's
    // narration and hints; "the remote end hung up" and its like only when nothing else says why.
    static QString reasonInErrorOutput(const QString& errorOutput);
    // Why a run that started an external tool (difftool, mergetool) failed: the tool's lines and
    // git's after them, each its own line as it was written (they are no wrapped prose of git's),
    // without git's prefixes and narration.
    static QString reasonInToolRunOutput(const QString& errorOutput);
    // What a hook of the repository printed as it refused what git was about to do: the commit of
    // a merge (git then adds only that it is not committing) or a rebase (pre-rebase), one line as
    // each was written, followed by git's own line where that one names the hook. A pull's fetch
    // reports first, which is left out. None when the output tells of no such refusal; empty when
    // the hook said nothing.
    static std::optional<QString> refusingHookWords(const QString& errorOutput);
    // Whether git refused to make a commit for want of a name and an email address.
    static bool reportsMissingIdentity(const QString& errorOutput);
    // Whether git refused to clone from a local path or a file:// URL, which its protocol.file.allow
    // rule keeps from submodules unless the user's configuration says otherwise.
    static bool reportsRefusedFileTransport(const QString& errorOutput);
    // Whether git could not run git-lfs: for "git lfs" itself, for the LFS filter of a tracked file
    // (its shell says "not found"), or for a hook that `git lfs install` wrote (a checkout has
    // switched when its post-checkout hook fails).
    static bool reportsMissingGitLFS(const QString& errorOutput);
    // Whether git-lfs found a file's content neither here nor on the remote (committed and never
    // pushed to Git LFS); the file's path when git-lfs names it (a checkout's filter does).
    static bool reportsMissingLFSObject(const QString& errorOutput, QString* filePath);
    // Whether a rebase's continue refused over changes to tracked files that are not staged.
    static bool reportsUnstagedChangesAtContinue(const QString& standardOutput);
    // Whether git made no commit because the change it was to commit came out empty.
    static bool reportsNothingToCommit(const QString& standardOutput);
    // Whether a rebase stopped at a squash or fixup whose commit would come out empty: git makes no
    // empty commit by amending.
    static bool reportsEmptyAmend(const QString& errorOutput);
    // Whether a rebase stopped at a commit whose pick came out empty: what it changed is there already
    // or no longer there to change.
    static bool reportsEmptyPick(const QString& errorOutput);
    // Whether a stash apply could not restore the stash's index ("Try without --index"): it stages
    // a change of a file the index no longer has. Nothing was applied.
    static bool reportsStashIndexNotRestorable(const QString& errorOutput);
    // Whether a stash save of chosen paths stopped after it stored the stash, at taking back
    // changes that were no longer there: git 2.39 reverse-applies an empty patch ("No valid patches
    // in input") when each path's file and index already are as in HEAD, the state the save leaves.
    static bool reportsStashSaveWithNothingToTakeBack(const QString& errorOutput);
    // The untracked files of a stash that a file of the same name in the working tree kept git from
    // restoring ("n.txt already exists, no checkout", then "could not restore untracked files from
    // stash"); empty for any other output.
    static QStringList untrackedFilesInTheWayOfStash(const QString& errorOutput);
    // The tags a fetch kept because the remote's of that name points elsewhere ("! [rejected]
    // v1 -> v1  (would clobber existing tag)"); empty for any other output.
    static QStringList tagsKeptFromClobbering(const QString& errorOutput);
    // Whether a pull or merge allowed to fast-forward only (pull.ff=only, --ff-only) refused
    // branches that have both moved on.
    static bool reportsImpossibleFastForward(const QString& errorOutput);
    // Whether git could not write a file for want of room: a full disk, a used-up quota, or a file
    // larger than the file system or the process's limit allows.
    static bool reportsFullDisk(const QString& errorOutput);
    // The ref a fetch or pull asked the remote for and the remote does not have ("couldn't find
    // remote ref refs/heads/topic"): deleted or renamed there.
    static std::optional<QString> missingRemoteRef(const QString& errorOutput);
    // The submodule a clone or a submodule update gave up on, as git names it ("Failed to clone
    // 'vendor/lib' a second time, aborting"); what git cloned before it stays.
    static std::optional<QString> submoduleNotCloned(const QString& errorOutput);
    // The file a patch did not fit ("error: f.txt: patch does not apply"): its lines are no longer
    // those the patch was made from. git apply then changes nothing.
    static std::optional<QString> fileNotFittingPatch(const QString& errorOutput);
    // The host name git's http transport or ssh could not look up ("Could not resolve host: <name>",
    // "Could not resolve hostname <name>: …"): offline, or a name that does not exist.
    static std::optional<QString> unresolvedHost(const QString& errorOutput);
    // Whether no server answered at the remote's address: the connection was refused, or the network
    // or host could not be reached, or it timed out; nothing was sent.
    static bool reportsUnansweredConnection(const QString& errorOutput);
    // Whether the server took the connection and closed it before it answered: ssh got no greeting
    // of an SSH server, curl no reply to its first request; nothing was sent or logged in.
    static bool reportsConnectionClosedBeforeAnswer(const QString& errorOutput);
    // Whether ssh refused a server whose host key it does not know and nobody confirmed (an
    // unattended run asks nobody); a changed key is told by ZODivRemoteHostKeyChangedErrorKey.
    static bool reportsUnconfirmedHostKey(const QString& errorOutput);
    // The proxy that stood between git and the server when it could not be reached: curl's "Could not
    // resolve proxy: <name>" (found false), or its "Failed to connect to <host> port <port>" of another
    // host than the URL's git names in "unable to access '<url>'", or of the URL's host where the
    // run's environment (ZODivCommandEnvironmentErrorKey) or git's configuration
    // (ZODivConfiguredProxyErrorKey) puts its proxy (found true, "<host>:<port>").
    struct UnreachedProxy {
        QString address;
        bool found = false;
    };
    static std::optional<UnreachedProxy> unreachedProxy(const QString& errorOutput,
                                                        const QVariantMap& runEnvironment,
                                                        const QString& configuredProxy);
    // Whether the transfer was ended because the server sent nothing for the time allowed (curl's
    // low-speed limit, through git's http transport).
    static bool reportsStalledTransfer(const QString& errorOutput);
    // Whether a repository cloned without some objects (a partial clone) needed one and could not
    // fetch it from its remote ("could not fetch <id> from promisor remote").
    static bool reportsUnfetchedPromisedObject(const QString& errorOutput);
    // Whether git refused a repository for its owner: another user's, which safe.directory does not
    // name ("detected dubious ownership in repository at …").
    static bool reportsDubiousOwnership(const QString& errorOutput);
    // The configuration file git stopped at for a line it cannot parse ("bad config line 6 in file
    // /home/u/.gitconfig"), as git names it: relative to the folder git ran in for the
    // repository's own (".git/config").
    static std::optional<QString> unparsableConfigFile(const QString& errorOutput);
};
