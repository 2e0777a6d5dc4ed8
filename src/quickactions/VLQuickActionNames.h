/*
 * Gives the palette's objects and actions the string keys by which they are looked up and told
 * apart. An object's name is its key in the registry, and an action's name travels in its
 * description. Both go into the identifier of a row, so a changed value also changes which rows
 * count as the same. Object and action values start with different prefixes, so no object name
 * ever equals an action name. The constants are inline, so the whole program shares one array at
 * one address for each, and the navigation loader's pointer comparisons rest on that.
 */
#pragma once

// The palette's object and action names; each value is its own name, and the dispatch compares
// them as strings.

inline constexpr char VLQuickActionObjectNameWorkingCopy[] = "VLQuickActionObjectNameWorkingCopy";
// Offered for bare repositories too, like the working copy and the settings; only the typed text
// can filter these three out.
inline constexpr char VLQuickActionObjectNameHistory[] = "VLQuickActionObjectNameHistory";
// The place that lists stashes, left out for a bare repository. The singular name of one stash is
// a prefix of this value, so only a comparison of whole strings tells the two apart.
inline constexpr char VLQuickActionObjectNameStashes[] = "VLQuickActionObjectNameStashes";
inline constexpr char VLQuickActionObjectNamePullRequests[] = "VLQuickActionObjectNamePullRequests";
// Listed only when two conditions hold together: the sidebar's reflog setting is on and the
// repository is not bare.
inline constexpr char VLQuickActionObjectNameReflog[] = "VLQuickActionObjectNameReflog";
inline constexpr char VLQuickActionObjectNameSettings[] = "VLQuickActionObjectNameSettings";
// The navigation loader makes rows for the six names above and for none from here on.
inline constexpr char VLQuickActionObjectNameRevision[] = "VLQuickActionObjectNameRevision";
inline constexpr char VLQuickActionObjectNameBranch[] = "VLQuickActionObjectNameBranch";
inline constexpr char VLQuickActionObjectNameRemoteBranch[] = "VLQuickActionObjectNameRemoteBranch";
inline constexpr char VLQuickActionObjectNameTag[] = "VLQuickActionObjectNameTag";
inline constexpr char VLQuickActionObjectNameCommit[] = "VLQuickActionObjectNameCommit";
inline constexpr char VLQuickActionObjectNameStash[] = "VLQuickActionObjectNameStash";
inline constexpr char VLQuickActionObjectNameTreeEntry[] = "VLQuickActionObjectNameTreeEntry";
inline constexpr char VLQuickActionObjectNameSubmodule[] = "VLQuickActionObjectNameSubmodule";
// Also the beginning of the remote branch's name, so a prefix test for a remote would take in
// remote branches as well.
inline constexpr char VLQuickActionObjectNameRemote[] = "VLQuickActionObjectNameRemote";
inline constexpr char VLQuickActionObjectNameUserProfile[] = "VLQuickActionObjectNameUserProfile";
inline constexpr char VLQuickActionObjectNameTheme[] = "VLQuickActionObjectNameTheme";

// Action names start here. In a row's identifier the action name is the second of four parts,
// after the object's name; an object row has the record separator there instead, so it never
// equals the row of one of its actions.
inline constexpr char VLQuickActionNameShowInVelto[] = "VLQuickActionNameShowInVelto";
inline constexpr char VLQuickActionNameRevealWorkingCopyInFinder[] =
    "VLQuickActionNameRevealWorkingCopyInFinder";
inline constexpr char VLQuickActionNameOpenWorkingCopyInTerminal[] =
    "VLQuickActionNameOpenWorkingCopyInTerminal";
inline constexpr char VLQuickActionNameCreateDiagnoseReport[] = "VLQuickActionNameCreateDiagnoseReport";
inline constexpr char VLQuickActionNameCheckoutRevision[] = "VLQuickActionNameCheckoutRevision";
inline constexpr char VLQuickActionNameShowRevisionInHistory[] = "VLQuickActionNameShowRevisionInHistory";
inline constexpr char VLQuickActionNameMergeBranch[] = "VLQuickActionNameMergeBranch";
inline constexpr char VLQuickActionNameRebaseBranch[] = "VLQuickActionNameRebaseBranch";
inline constexpr char VLQuickActionNameCreateNewBranch[] = "VLQuickActionNameCreateNewBranch";
inline constexpr char VLQuickActionNamePublishBranch[] = "VLQuickActionNamePublishBranch";
inline constexpr char VLQuickActionNamePushToBranch[] = "VLQuickActionNamePushToBranch";
inline constexpr char VLQuickActionNameDeleteBranch[] = "VLQuickActionNameDeleteBranch";
inline constexpr char VLQuickActionNameRenameBranch[] = "VLQuickActionNameRenameBranch";
inline constexpr char VLQuickActionNameCopyBranchName[] = "VLQuickActionNameCopyBranchName";
inline constexpr char VLQuickActionNameCheckoutRemoteBranch[] = "VLQuickActionNameCheckoutRemoteBranch";
inline constexpr char VLQuickActionNameTrackRemoteBranch[] = "VLQuickActionNameTrackRemoteBranch";
inline constexpr char VLQuickActionNameCreatePullRequest[] = "VLQuickActionNameCreatePullRequest";
// Renaming, deleting and copying the name each have one value for local and another for remote
// branches, so the action name alone says which kind is meant.
inline constexpr char VLQuickActionNameRenameRemoteBranch[] = "VLQuickActionNameRenameRemoteBranch";
inline constexpr char VLQuickActionNameDeleteRemoteBranch[] = "VLQuickActionNameDeleteRemoteBranch";
inline constexpr char VLQuickActionNameCopyRemoteBranchName[] = "VLQuickActionNameCopyRemoteBranchName";
inline constexpr char VLQuickActionNameCopyTagName[] = "VLQuickActionNameCopyTagName";
inline constexpr char VLQuickActionNameShowCommitView[] = "VLQuickActionNameShowCommitView";
inline constexpr char VLQuickActionNameCopyCommitHash[] = "VLQuickActionNameCopyCommitHash";
inline constexpr char VLQuickActionNameCreateTagForCommit[] = "VLQuickActionNameCreateTagForCommit";
inline constexpr char VLQuickActionNameCreateBranchFromCommit[] = "VLQuickActionNameCreateBranchFromCommit";
// A prefix of the next value: a match by beginning would take editing the message for editing the
// commit.
inline constexpr char VLQuickActionNameEditCommit[] = "VLQuickActionNameEditCommit";
inline constexpr char VLQuickActionNameEditCommitMessage[] = "VLQuickActionNameEditCommitMessage";
inline constexpr char VLQuickActionNameOpenDiffTool[] = "VLQuickActionNameOpenDiffTool";
inline constexpr char VLQuickActionNameApplyStash[] = "VLQuickActionNameApplyStash";
inline constexpr char VLQuickActionNameDeleteStash[] = "VLQuickActionNameDeleteStash";
inline constexpr char VLQuickActionNameShowBlob[] = "VLQuickActionNameShowBlob";
inline constexpr char VLQuickActionNameShowFileHistory[] = "VLQuickActionNameShowFileHistory";
inline constexpr char VLQuickActionNameShowBlame[] = "VLQuickActionNameShowBlame";
inline constexpr char VLQuickActionNameOpenWithExternalEditor[] = "VLQuickActionNameOpenWithExternalEditor";
inline constexpr char VLQuickActionNameShowInFinder[] = "VLQuickActionNameShowInFinder";
inline constexpr char VLQuickActionNameCopyFilePath[] = "VLQuickActionNameCopyFilePath";
inline constexpr char VLQuickActionNameOpenSubmodule[] = "VLQuickActionNameOpenSubmodule";
inline constexpr char VLQuickActionNameShowSubmoduleSettings[] = "VLQuickActionNameShowSubmoduleSettings";
inline constexpr char VLQuickActionNameFetchRemote[] = "VLQuickActionNameFetchRemote";
inline constexpr char VLQuickActionNameShowRemoteSettings[] = "VLQuickActionNameShowRemoteSettings";
inline constexpr char VLQuickActionNameEditConnectionSettings[] = "VLQuickActionNameEditConnectionSettings";
inline constexpr char VLQuickActionNameSetAsCommitterIdentity[] = "VLQuickActionNameSetAsCommitterIdentity";
inline constexpr char VLQuickActionNameSetAsGlobalUser[] = "VLQuickActionNameSetAsGlobalUser";
// A name added to this list needs a value no other constant has, since a string comparison could
// not separate two equal ones.
inline constexpr char VLQuickActionNameApplyTheme[] = "VLQuickActionNameApplyTheme";
