#include "VLGitChangesetEntry.h"

#include "Assert.h"

VLGitChangesetEntry::VLGitChangesetEntry(const std::shared_ptr<const VLGitChangeset>& changeset)
    : m_changeset(changeset)
{
    VL_PARAMETER_ASSERT(changeset, "changeset");
}
