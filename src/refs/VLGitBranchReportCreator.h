#pragma once

#include "VLGitReportCreator.h"

// {"branches": one entry per local branch: its dictionaryRepresentation with "pushTargets" and
// "pullSources"}.
class VLGitBranchReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;
};
