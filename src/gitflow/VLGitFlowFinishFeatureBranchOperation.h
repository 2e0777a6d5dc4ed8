#pragma once

#include "VLGitFlowOperation.h"

// The feature-finish option bits, from the dialogue through the action to the operation.
enum VLGitFlowFinishFeatureOption : quint64 {
    VLGitFlowFinishFeatureOptionCreateMergeCommit = 1, // -N
    VLGitFlowFinishFeatureOptionSquash = 2,            // -S
    VLGitFlowFinishFeatureOptionPreserveMerges = 4,    // -p
    VLGitFlowFinishFeatureOptionRebase = 8,            // -r
    VLGitFlowFinishFeatureOptionKeepLocal = 16,        // -L, or -k with the remote
    VLGitFlowFinishFeatureOptionKeepRemote = 32,       // -R, or -k with the local
};

// Finishes a feature: `flow-velto feature finish [keep] [-N] [-p] [-S] [-r] <name>`, which merges
// (or rebases) the feature into develop and removes the branch as the keep bits allow.
class VLGitFlowFinishFeatureBranchOperation : public VLGitFlowOperation {
public:
    VLGitFlowFinishFeatureBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                          const std::shared_ptr<VLGitRepository>& repository,
                                          QString featureName, quint64 options);

    // The script's arguments, as the options give them.
    static QStringList argumentsForFeature(const QString& featureName, quint64 options);

protected:
    void execute() override;

private:
    const QString m_featureName;
    const quint64 m_options;
};
