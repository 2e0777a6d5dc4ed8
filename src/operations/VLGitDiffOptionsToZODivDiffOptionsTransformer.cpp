/*
 * Builds the Git layer's option map from the diff options, adding a key only where a setting
 * departs from its default.
 */
#include "VLGitDiffOptionsToZODivDiffOptionsTransformer.h"

#include "VLGitDiffOptions.h"
#include "ZODivDiffOptions.h"

QVariantMap VLGitDiffOptionsToZODivDiffOptionsTransformer::transformedValue(
    const std::shared_ptr<const VLGitDiffOptions>& options) const
{
    QVariantMap map;
    // No options give the same empty map as options left at their defaults.
    if (!options)
        return map;
    if (options->contextLines != 0)
        map.insert(QString::fromLatin1(ZODivDiffOptionContextLines), options->contextLines);
    // Mode 1 and mode 2 each set one key; mode 0, like any other value, sets neither.
    if (options->mergeDiffMode == 1)
        map.insert(QString::fromLatin1(ZODivDiffOptionMergeCommitsFirstParent), true);
    else if (options->mergeDiffMode == 2)
        map.insert(QString::fromLatin1(ZODivDiffOptionMergeCommitsMergedFilePaths), true);
    if (options->ignoresWhitespaceChanges)
        map.insert(QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges), true);
    if (options->showsLargeDiffs)
        map.insert(QString::fromLatin1(ZODivDiffOptionShowsLargeDiffs), true);
    return map;
}
