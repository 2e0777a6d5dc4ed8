/*
 * Formats commit hashes for display. A hash shorter than seven characters is used whole, an empty
 * one stays empty.
 */
#include "VLMergeViewSourceItem.h"

QString VLMergeViewSourceItem::shortCommitHash() const
{
    return isSubmoduleCommit ? commitHash.left(7).toLower() : commitHash.left(7).toUpper();
}

QString VLMergeViewSourceItem::commitHashAndMessage() const
{
    return shortCommitHash() + QLatin1Char(' ') + commitMessage;
}
