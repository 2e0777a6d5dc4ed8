#pragma once

#include "VLGitReportCreator.h"

#include <functional>

class VLGitBranch;

// {"branches": one entry per local branch: its dictionaryRepresentation with "pushTargets" and
// "pullSources"}, which the transfer area lists (empty until it is installed).
class VLGitBranchReportCreator : public VLGitReportCreator {
public:
    using Places = std::function<QVariantList(const VLGitBranch& branch)>;

    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;

    static void setTransferPlaces(Places pushTargets, Places pullSources);
};
