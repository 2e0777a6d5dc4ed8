/*
 * Joins the system's git with the valid ones found in the given folders and sorts the result.
 */
#include "VLGitBinaryLoader.h"

#include "VLGitBinaryFinder.h"

#include <algorithm>

QList<VLGitBinaryPtr> VLGitBinaryLoader::loadGitBinariesWithAdditionalPaths(const QStringList& folderPaths)
{
    QList<VLGitBinaryPtr> binaries;
    if (const VLGitBinaryPtr system = VLGitBinary::systemGitBinary(); system && system->isValid())
        binaries.append(system);
    binaries.append(VLGitBinaryFinder(folderPaths).findAllGitBinaries());
    // The system flag decides before the path: a system git at /usr/bin/git comes ahead of
    // /opt/git/bin/git, although its path sorts later.
    std::stable_sort(binaries.begin(), binaries.end(), [](const VLGitBinaryPtr& a, const VLGitBinaryPtr& b) {
        if (a->isSystemGitBinary() != b->isSystemGitBinary())
            return a->isSystemGitBinary();
        return a->path() < b->path();
    });
    return binaries;
}
