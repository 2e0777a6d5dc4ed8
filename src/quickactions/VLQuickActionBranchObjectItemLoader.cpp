/*
 * Lists the repository's branches by relevance and says which text a row is matched on and titled
 * with. The sorted list is kept between calls and made again when the snapshot of branches or
 * names differs.
 */
#include "VLQuickActionBranchObjectItemLoader.h"

#include "VLGitViewHelpers.h"
#include "VLQuickActionNames.h"

VLQuickActionBranchObjectItemLoader::VLQuickActionBranchObjectItemLoader()
    : VLQuickActionRecordObjectItemLoader(VLQuickActionObjectType::Branch)
{
}

const char* VLQuickActionBranchObjectItemLoader::objectName() const
{
    return VLQuickActionObjectNameBranch;
}

QList<std::shared_ptr<VLGitBranch>> VLQuickActionBranchObjectItemLoader::records() const
{
    const QList<std::shared_ptr<VLGitBranch>> branches = repository()->allBranches();
    QStringList names;
    names.reserve(branches.size() * 2);
    for (const auto& branch : branches)
        names << branch->fullRefName() << branch->refName();
    // Shared pointers compare by address, so a branch renamed in place leaves the branch lists
    // equal; the second test catches it. Both comparisons depend on order, so a reordered listing
    // also sorts again.
    if (branches != m_listedBranches || names != m_listedNames) {
        m_branchesByRelevance = repository()->allBranchesSortedByRelevance();
        m_listedBranches = branches;
        m_listedNames = names;
    }
    return m_branchesByRelevance;
}

QString VLQuickActionBranchObjectItemLoader::text(const std::shared_ptr<VLGitBranch>& record) const
{
    // A detached HEAD has no name: it is found by what its row reads, its short hash.
    return record->isDetached() ? title(record) : record->refName();
}

QString VLQuickActionBranchObjectItemLoader::title(const std::shared_ptr<VLGitBranch>& record) const
{
    return VLGitViewHelpers::displayTitleForBranch(*record);
}
