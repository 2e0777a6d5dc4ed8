/*
 * Copies a stash record or a ZODivStash into the same plain value, comparable field by field with
 * ==.
 */
#include "VLGitStashInfo.h"

#include "VLGitStash.h"
#include "ZODivStash.h"

VLGitStashInfo VLGitStashInfo::stashInfoWithStash(const VLGitStash& stash)
{
    // Filled by position: all six fields are strings, so a swapped pair would still compile. The
    // user's message precedes the stored one.
    return {stash.refName(),         stash.commitHash(), stash.indexCommitHash(),
            stash.untrackedCommitHash(), stash.userMessage(), stash.message()};
}

VLGitStashInfo VLGitStashInfo::stashInfoWithGitStash(const ZODivStash& stash)
{
    return {stash.refName(),
            stash.commitHash,
            stash.indexCommitHash,
            stash.untrackedFilesCommitHash,
            stash.userMessage,
            stash.message};
}
