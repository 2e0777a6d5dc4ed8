#pragma once

#include <QString>

// The merge, rebase, cherry-pick, revert or patch series in progress, and a bisect, as the state
// files in the Git directory record them. Revisions are texts as git wrote them (hashes, maybe
// abbreviated in a rebase's lists).
struct ZODivMergeState {
    // 0 none, 1 merge, 2 squash merge, 3 rebase, 4 interactive rebase, 5 cherry-pick, 6 revert,
    // 7 patches applied by `git am` (its steps count the patches, its message the current one's).
    unsigned currentMergeMode = 0;
    QString originalRevision; // HEAD when it began; a rebase's original branch tip
    QString mergedRevision;   // what is being merged in; a rebase's new base
    QString rebasedBranch;    // the full ref name of the branch a rebase rewrites; empty for none
    QString nextSequenceRevision;
    QString lastSequenceRevision;
    unsigned nextSequenceStep = 0;
    unsigned lastSequenceStep = 0;
    // The command of the user's exec line a rebase ran last, which stopped it (it failed or left
    // changes); empty for none.
    QString stoppedExecCommand;
    // A rebase that has done no step and has not checked out the new base either (stopped while
    // its todo list was edited): git's continue would pick the commits onto the branch itself.
    bool isBeforeCheckoutOfNewBase = false;
    // A rebase signs the commits it makes as it was told when it began (git keeps "-S" in its
    // gpg_sign_opt and reads it before the configuration), whatever commit.gpgSign says now.
    bool signsAsStarted = false;
    QString mergeCommitMessage; // without git's comment lines, which its own commit would strip
    // git was stopped while it committed a reword, which its continue would leave with the old
    // message: the message is the one git was committing.
    bool isRewordUncommitted = false;
    // git was stopped while it committed a squash or fixup: the combined changes are staged on the
    // commit below, the message is the one git was committing, and git's own continue fails.
    bool isSquashUncommitted = false;
    // git is making a squash or fixup onto HEAD, the commit squashed into, which a commit made here
    // amends; a new commit on top would leave the squash undone.
    bool isSquashingIntoHEAD = false;
    // A rebase stopped on conflicts before it made the commit of its step (a squash or fixup into
    // HEAD too), which git's continue makes only from staged changes: with none it leaves the commit,
    // or what a squash or fixup brings, out of the branch.
    bool isStoppedCommitPending = false;
    double mergeTimestamp = 0;  // seconds since the epoch the state began
    // `git am` stopped on a patch that did not apply (not on an empty one): its changes are not in
    // the working tree.
    bool hasUnappliedPatch = false;
    // The stash commit git keeps the local changes in while a rebase or a merge run with
    // --autostash is in progress (its `autostash` or MERGE_AUTOSTASH file); empty for none.
    QString autostash;
    // A bisect goes on beside any of them: the branch (or commit) it started from, empty for none.
    QString bisectStart;
};
