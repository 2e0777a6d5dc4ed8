/*
 * Copies a git reflog entry into the views' value type, field by field.
 */
#include "VLGitRefLogEntry.h"

#include "ZODivRefLogEntry.h"

VLGitRefLogEntry VLGitRefLogEntry::refLogEntryWithGitRefLogEntry(const ZODivRefLogEntry& entry)
{
    return {entry.subject, entry.commitHash, entry.commandName, entry.date};
}
