#pragma once

// The Git layer's own error domain: what a failed `git` run or a failed parse means.
inline constexpr char ZODivErrorDomain[] = "ZODivErrorDomain";

enum class ZODivErrorCode {
    Generic = 1,
    CommandFailed = 10,
    OutputParse = 11,
    ExecutableNotFound = 12,
    InvalidArgument = 13,
    Cancelled = 14, // the run was cancelled and its child ended
    InvalidRepository = 100,
    NotARepository = 101,
    NoWorkingCopy = 102,
    IndexLocked = 103,
    GPGSigningFailed = 108,
    GPGSignatureMissing = 109,
    GPGSignatureUntrusted = 110,
    GPGBinaryNotFound = 111,
    RemoteSynchronization = 201,
    RemoteAuthentication = 202,
    RemoteRepositoryNotFound = 203,
    RemoteConnection = 204,
    CreateRepositoryFailed = 1100,
    CreateRepositoryPathNotWritable = 1101,
    CreateRepositoryExists = 1102,
    SVNUnavailable = 1800,
    UnknownRevision = 1900,
    HeadMoved = 1901,            // HEAD is no longer at the commit a command was made for
    LocalChangesInTheWay = 1902, // an undo or a submodule update would overwrite local changes, or a rewrite
                                 // could not keep them; the reason says which
    LocalChangesLeftOnStash = 1903, // the command went through, but git kept the local changes on the stash
                                    // list; the reason says where
    CheckoutHookFailed = 1904, // the checkout went through, then its post-checkout hook failed; the revision
                               // names where HEAD is
    MergeConflict = 2000,
    RebaseConflict = 2200,
    RewriteInterrupted = 2201, // an earlier rewrite was cut short; what it left was put back
    RewriteUndone = 2202,      // a rewrite stopped half-way, with nothing to go on with, and was undone
    RewriteMergeCommit = 2203, // a rewrite was refused a merge commit it cannot replay; the reason names it
    ReturnInterrupted =
        2204, // an undo that took the branch back was cut short; the reason says what was put back
    DiscardInterrupted =
        2205, // Velto ended while a discard could still be undone; the reason says where its changes are
    RunEndedUnfinished =
        2206, // a git that wrote the working tree was ended unfinished after Velto ended; the reason says so
    MergeInterrupted = 2207, // a merge's git ended before its commit, without writing its state; the reason
                             // says what was done
    PushRejected = 2401,
    DeleteUnmergedBranch = 2512,
    StashNoLocalChanges = 2701,
    StashApplyConflict = 2702,
    SubmodulePathExists = 2804,
    SubmoduleGitDirectoryExists = 2805,
    SubmoduleUpdateStopped = 2806, // a merging or rebasing update stopped in the submodule, or git refused
                                   // its update strategy; the reason says how
};

// User-info keys; each holds its own name.
inline constexpr char ZODivCommandErrorOutputErrorKey[] = "ZODivCommandErrorOutputErrorKey";
inline constexpr char ZODivCommandStandardOutputErrorKey[] = "ZODivCommandStandardOutputErrorKey";
inline constexpr char ZODivCommandEnvironmentErrorKey[] = "ZODivCommandEnvironmentErrorKey";
inline constexpr char ZODivCommandArgumentsErrorKey[] = "ZODivCommandArgumentsErrorKey";
inline constexpr char ZODivCommandExitStatusErrorKey[] = "ZODivCommandExitStatusErrorKey";
inline constexpr char ZODivOutputParserNameErrorKey[] = "ZODivOutputParserNameErrorKey";
inline constexpr char ZODivOutputParserLineErrorKey[] = "ZODivOutputParserLineErrorKey";
inline constexpr char ZODivRepositoryPathErrorKey[] = "ZODivRepositoryPathErrorKey";
inline constexpr char ZODivRemoteNameErrorKey[] = "ZODivRemoteNameErrorKey";
// The local path (or file:// URL) of a remote where git found no repository, with no connection made.
inline constexpr char ZODivRemoteRepositoryPathErrorKey[] = "ZODivRemoteRepositoryPathErrorKey";
// The proxy git's configuration gives the URL of a connection that failed on another port of the URL's
// own host, without its user: curl names that proxy as it would name the server.
inline constexpr char ZODivConfiguredProxyErrorKey[] = "ZODivConfiguredProxyErrorKey";
// True where ssh refused the server because its host key is not the one known for it.
inline constexpr char ZODivRemoteHostKeyChangedErrorKey[] = "ZODivRemoteHostKeyChangedErrorKey";
// True with GPGSigningFailed where ssh-keygen, signing for gpg.format=ssh, could not use the key.
inline constexpr char ZODivSSHSigningErrorKey[] = "ZODivSSHSigningErrorKey";
inline constexpr char ZODivSubmoduleNameErrorKey[] = "ZODivSubmoduleNameErrorKey";
inline constexpr char ZODivSubmodulePathErrorKey[] = "ZODivSubmodulePathErrorKey";
inline constexpr char ZODivRevisionErrorKey[] = "ZODivRevisionErrorKey";
inline constexpr char ZODivMultipleRefNamesErrorKey[] = "ZODivMultipleRefNamesErrorKey";
// Of a stash apply refused over files in the way: those of them the index tracks.
inline constexpr char ZODivTrackedPathsErrorKey[] = "ZODivTrackedPathsErrorKey";
