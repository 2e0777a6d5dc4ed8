#pragma once

// What is dragged onto the sidebar, with the given numbers.
enum class VLRepositoryDraggingSource : unsigned {
    Undefined = 0,
    Branch = 1,
    Tag = 2,
    Remote = 3,
    RemoteBranch = 4,
    Stash = 5,
    Commit = 6,
    Patch = 7,
    TreeItem = 8,
    WorkingTreeItem = 9,
};

// The kind of row under the pointer.
enum class VLRepositoryDraggingDestination : unsigned {
    Undefined = 0,
    WorkingCopy = 1,
    HeadBranch = 2,
    Branch = 3,
    Branches = 4,
    Tag = 5,
    Tags = 6,
    Remote = 7,
    Remotes = 8,
    RemoteBranch = 9,
    Stashes = 10,
    WorkingTreeItem = 11,
};

// What a drop does.
enum class VLRepositoryDraggingActionOperation : unsigned {
    Undefined = 0,
    ApplyPatch = 1,
    ApplyStash = 2,
    CherryPick = 3,
    CreateNewBranch = 4,
    CreateNewTag = 5,
    Merge = 6,
    PublishTag = 7,
    PublishBranch = 8,
    Pull = 9,
    Push = 10,
    Rebase = 11,
    Revert = 12,
    TrackRemoteBranch = 13,
};

// One record of the drop table: a drag of a source onto a destination, of one or several items,
// with or without the alternate key, does the action.
struct VLRepositoryDraggingAction {
    VLRepositoryDraggingSource source = VLRepositoryDraggingSource::Undefined;
    VLRepositoryDraggingDestination destination = VLRepositoryDraggingDestination::Undefined;
    VLRepositoryDraggingActionOperation action = VLRepositoryDraggingActionOperation::Undefined;
    bool respondsToMultipleSourceItems = false;
    bool respondsToAlternateOperation = false;
};
