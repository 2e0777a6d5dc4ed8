#pragma once

#include "VLGitReportCreator.h"

// {"stashes": one dictionary per stash record, newest first: the ref's keys and the stash's
// messages, origin, date and commits}.
class VLGitStashReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;
};
