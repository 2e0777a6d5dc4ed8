/*
 * Ties an entry weakly to its changeset, which avoids an ownership cycle, and works out the paths
 * to compare.
 */
#include "VLGitChangesetEntry.h"

#include "Assert.h"

VLGitChangesetEntry::VLGitChangesetEntry(const std::shared_ptr<const VLGitChangeset>& changeset)
    : m_changeset(changeset)
{
    VL_PARAMETER_ASSERT(changeset, "changeset");
}

QStringList VLGitChangesetEntry::comparedFilePaths() const
{
    // A copy gives just its new path, and so does a rename without an old path or with an
    // unchanged one.
    if (fileStatus == VLGitFileStatus::Renamed && oldFilePath && *oldFilePath != filePath)
        return {*oldFilePath, filePath};
    return {filePath};
}
