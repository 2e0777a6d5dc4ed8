#pragma once

#include "VLServiceEnumerations.h"

#include <QString>

// The description a service gives a new pull request from a file of the repository: GitHub's
// pull_request_template (.md, .txt or none) in .github, the top folder or docs; Azure DevOps' in
// .azuredevops, .vsts, the top folder or docs; GitLab's default merge-request template. Names are
// matched without regard to case, as the services do; other services keep theirs on the server.
class VLPullRequestTemplate {
public:
    // The first such file in the working tree, whole, as UTF-8; none when there is none, or when it
    // is no regular file of the working tree or longer than MaximumSize.
    static QString templateTextInWorkingTree(const QString& workingTreePath, VLServiceType type);

    static constexpr qint64 MaximumSize = 64 * 1024;
};
