#pragma once

#include "VLGitReportCreator.h"

#include <functional>

class VLGitRemote;

// The "remotes" section of a repository's diagnostic report: per remote its stored values, remote
// branches, refspec lists and connection settings, and for each side with a connection the
// environment remote git commands get. Nothing runs git; the report's writer redacts secrets.
class VLGitRemoteReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;

    // A remote's pull-request availability (VLGitHelpers' availability numbers), which the
    // pull-request area judges; set at start. Without one the report leaves the key out.
    using PullRequestAvailabilityProvider = std::function<int(const VLGitRemote& remote)>;
    static void setPullRequestAvailabilityProvider(PullRequestAvailabilityProvider provider);
};
