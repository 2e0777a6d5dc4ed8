#pragma once

#include "VLGitReportCreator.h"

class VLGitRef;

// {"tags": one dictionary per tag record: full ref name, commit, tracked refs}.
class VLGitTagReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;

    // The keys every ref reports: "fullRefName", "commitHash", "trackedRefs" (full names, in order).
    static QVariantMap refDictionary(const VLGitRef& ref);
};
