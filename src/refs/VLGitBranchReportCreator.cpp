/*
 * Builds the branch report: each local branch's own dictionary is extended with what two
 * process-wide callbacks, installed through setTransferPlaces, answer for it.
 */
#include "VLGitBranchReportCreator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"

namespace {

VLGitBranchReportCreator::Places& pushTargetsOfBranch()
{
    // Constructed on the first call, so it is ready even when setTransferPlaces runs during static
    // initialization.
    static VLGitBranchReportCreator::Places places;
    return places;
}

VLGitBranchReportCreator::Places& pullSourcesOfBranch()
{
    static VLGitBranchReportCreator::Places places;
    return places;
}

} // namespace

void VLGitBranchReportCreator::setTransferPlaces(Places pushTargets, Places pullSources)
{
    pushTargetsOfBranch() = std::move(pushTargets);
    pullSourcesOfBranch() = std::move(pullSources);
}

QVariantMap VLGitBranchReportCreator::createReport() const
{
    QVariantList branches;
    for (const auto& branch : repository()->allBranches()) {
        QVariantMap entry = branch->dictionaryRepresentation();
        // Without a callback the key is still there, holding an empty list.
        entry.insert(QStringLiteral("pushTargets"),
                     pushTargetsOfBranch() ? pushTargetsOfBranch()(*branch) : QVariantList());
        entry.insert(QStringLiteral("pullSources"),
                     pullSourcesOfBranch() ? pullSourcesOfBranch()(*branch) : QVariantList());
        branches.append(entry);
    }
    return {{QStringLiteral("branches"), branches}};
}
