#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitFlowReadStoppedFinishesOperation.h"
#include "VLGitManager.h"

// The git-flow branch commands of one repository, run on its queue. Each exists twice:
// synchronously (waits and answers the outcome) and asynchronously (the handler runs on the worker
// thread that ended the operation). Both post repository-did-change after the run, also after a
// failure. Names are short git-flow names, without prefix. The asynchronous forms answer the
// operation, which their caller may cancel.
class VLGitFlowOperation;

class VLGitFlowManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitFlowManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // The starting point is a ref name, or empty for the script's own default.
    std::shared_ptr<VLGitFlowOperation> createBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                                             const QString& startingPoint, quint64 options,
                                                             CompletionHandler completionHandler);
    bool createBranchWithName(VLGitFlowBranchKind kind, const QString& name, const QString& startingPoint,
                              quint64 options, ErrorPtr* error);
    std::shared_ptr<VLGitFlowOperation> finishFeatureBranchWithName(const QString& name, quint64 options,
                                                                    CompletionHandler completionHandler);
    bool finishFeatureBranchWithName(const QString& name, quint64 options, ErrorPtr* error);
    // Release or Hotfix; the message may be null while tagging is skipped.
    std::shared_ptr<VLGitFlowOperation>
    finishReleaseBranchWithName(VLGitFlowBranchKind kind, const QString& name, const QString& tagMessage,
                                const QString& gpgKeyFingerprint, quint64 options,
                                CompletionHandler completionHandler);
    bool finishReleaseBranchWithName(VLGitFlowBranchKind kind, const QString& name, const QString& tagMessage,
                                     const QString& gpgKeyFingerprint, quint64 options, ErrorPtr* error);
    // Whether the finish of the release or hotfix branch (short name) may tag it with the tag name:
    // no such tag yet, or the one an earlier stopped finish of the branch made.
    void checkVersionTag(const QString& tagName, const QString& branchName,
                         CompletionHandler completionHandler);
    // The finishes of these release and hotfix branches that stopped part-way.
    void readStoppedFinishes(
        const QList<VLGitFlowReadStoppedFinishesOperation::Branch>& branches,
        std::function<void(const QList<VLGitFlowStoppedFinish>&, const ErrorPtr&)> completionHandler);
};
