#pragma once

#include "VLGitReportCreator.h"

// The "remotes" section of a repository's diagnostic report: per remote its stored values, remote
// branches, refspec lists and connection settings, and for each side with a connection the
// environment remote git commands get. Nothing runs git; the report's writer redacts secrets.
class VLGitRemoteReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;
};
