#pragma once

#include <QString>

// A git-flow configuration as plain values: it crosses threads and is kept by undo steps. A null
// string is a value that is not set.
struct VLGitFlowConfigurationInfo {
    QString masterBranch;
    QString developBranch;
    QString featureBranchPrefix;
    QString releaseBranchPrefix;
    QString hotfixBranchPrefix;
    QString supportBranchPrefix;
    QString versionTagPrefix;

    bool operator==(const VLGitFlowConfigurationInfo&) const = default;
};
