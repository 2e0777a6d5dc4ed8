#include "VLGitBranchReportCreator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"

QVariantMap VLGitBranchReportCreator::createReport() const
{
    QVariantList branches;
    for (const auto& branch : repository()->allBranches()) {
        QVariantMap entry = branch->dictionaryRepresentation();
        // Pending(remotes): the push targets and pull sources of the branch.
        entry.insert(QStringLiteral("pushTargets"), QVariantList());
        entry.insert(QStringLiteral("pullSources"), QVariantList());
        branches.append(entry);
    }
    return {{QStringLiteral("branches"), branches}};
}
