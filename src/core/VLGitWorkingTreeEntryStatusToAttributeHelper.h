#pragma once

#include "VLGitEnumerations.h"

#include <QString>

// What a working-tree entry is and what may be done with it, one bit each.
enum VLGitWorkingTreeEntryAttribute : unsigned {
    VLGitWorkingTreeEntryAttributeIsAdded = 1u << 0,
    VLGitWorkingTreeEntryAttributeIsDeleted = 1u << 1,
    VLGitWorkingTreeEntryAttributeIsModified = 1u << 2,
    VLGitWorkingTreeEntryAttributeIsTracked = 1u << 3,
    VLGitWorkingTreeEntryAttributeIsUntracked = 1u << 4,
    VLGitWorkingTreeEntryAttributeIsUnmerged = 1u << 5,
    VLGitWorkingTreeEntryAttributeIsIgnored = 1u << 6,
    VLGitWorkingTreeEntryAttributeCanBeStaged = 1u << 7,
    VLGitWorkingTreeEntryAttributeCanBeUnstaged = 1u << 8,
    VLGitWorkingTreeEntryAttributeCanBeDeleted = 1u << 9,
    VLGitWorkingTreeEntryAttributeCanBeUntracked = 1u << 10,
    VLGitWorkingTreeEntryAttributeCanBeReverted = 1u << 11,
};

// The status-to-attributes map ("VLGitWorkingTreeEntryStatusToAttributesMap.json", built into the
// program): per kind ("file", "directory", "submodule") and pair of status letters (index side, then
// working-tree side; "ours", then "theirs" in a conflict) the attributes that hold. Read once, then
// shared read-only by every thread.
class VLGitWorkingTreeEntryStatusToAttributeHelper {
public:
    // The attribute bits of one kind and status pair; 0 for anything the map does not name.
    static unsigned attributesForStatus(VLGitFileStatus leftStatus, VLGitFileStatus rightStatus,
                                        VLGitFileMode fileMode);
    static bool boolForAttribute(const QString& attribute, VLGitFileStatus leftStatus,
                                 VLGitFileStatus rightStatus, VLGitFileMode fileMode);
};
