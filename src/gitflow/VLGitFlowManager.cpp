/*
 * Wraps each git-flow request in an operation and hands it to the base class to run. The three
 * branch commands come in pairs that build the same operation: one form queues it through
 * enqueueCommand() and returns it, the other waits in runCommand() and reports through its result
 * and error pointer. Both forms pass postDidChange. The tag check and the read of stopped finishes
 * go through enqueueOperation() and enqueueQuery() without it.
 */
#include "VLGitFlowManager.h"

#include "VLGitFlowCheckVersionTagOperation.h"
#include "VLGitFlowCreateBranchOperation.h"
#include "VLGitFlowFinishFeatureBranchOperation.h"
#include "VLGitFlowFinishReleaseBranchOperation.h"

namespace {

// Takes the manager as an argument and captures nothing, so one plain function serves the queued
// and the waiting forms alike.
void postDidChange(VLGitManager& manager)
{
    manager.postRepositoryDidChangeNotification();
}

} // namespace

// Makes a new manager on each call; nothing is cached per repository here.
std::shared_ptr<VLGitFlowManager>
VLGitFlowManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitFlowManager>(repository);
}

std::shared_ptr<VLGitFlowOperation>
VLGitFlowManager::createBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                       const QString& startingPoint, quint64 options,
                                       CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFlowCreateBranchOperation>(
        backgroundContext(), repository(), kind, name, startingPoint, options);
    // Once queued, the operation may run or even end before the caller receives it.
    // VLGitFlowOperation::cancelIfRunning() copes with that by answering false for one that is
    // over.
    enqueueCommand(operation, postDidChange, std::move(completionHandler));
    return operation;
}

// The operation stays inside this call, so a caller that may need to cancel has to use the queued
// form.
bool VLGitFlowManager::createBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                            const QString& startingPoint, quint64 options, ErrorPtr* error)
{
    return runCommand(std::make_shared<VLGitFlowCreateBranchOperation>(backgroundContext(), repository(),
                                                                       kind, name, startingPoint, options),
                      postDidChange, error);
}

// The options are the bits of VLGitFlowFinishFeatureOption, which differ from the release ones
// although both travel as quint64: 2 asks for a squash here but keeps the local branch in
// finishReleaseBranchWithName().
std::shared_ptr<VLGitFlowOperation>
VLGitFlowManager::finishFeatureBranchWithName(const QString& name, quint64 options,
                                              CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFlowFinishFeatureBranchOperation>(
        backgroundContext(), repository(), name, options);
    enqueueCommand(operation, postDidChange, std::move(completionHandler));
    return operation;
}

bool VLGitFlowManager::finishFeatureBranchWithName(const QString& name, quint64 options, ErrorPtr* error)
{
    return runCommand(std::make_shared<VLGitFlowFinishFeatureBranchOperation>(backgroundContext(),
                                                                              repository(), name, options),
                      postDidChange, error);
}

// The operation's constructor asserts a non-empty name, and a non-null message unless bit 1 skips
// tagging, so a wrong call shows up here, before anything is queued. The message and the
// fingerprint are neighbouring strings, and the compiler will not notice them swapped.
std::shared_ptr<VLGitFlowOperation>
VLGitFlowManager::finishReleaseBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                              const QString& tagMessage, const QString& gpgKeyFingerprint,
                                              quint64 options, CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitFlowFinishReleaseBranchOperation>(
        backgroundContext(), repository(), kind, name, tagMessage, gpgKeyFingerprint, options);
    enqueueCommand(operation, postDidChange, std::move(completionHandler));
    return operation;
}

bool VLGitFlowManager::finishReleaseBranchWithName(VLGitFlowBranchKind kind, const QString& name,
                                                   const QString& tagMessage,
                                                   const QString& gpgKeyFingerprint, quint64 options,
                                                   ErrorPtr* error)
{
    return runCommand(
        std::make_shared<VLGitFlowFinishReleaseBranchOperation>(backgroundContext(), repository(), kind, name,
                                                                tagMessage, gpgKeyFingerprint, options),
        postDidChange, error);
}

// Gives the caller no operation back, hence no handle to cancel; the outcome arrives through the
// handler alone.
void VLGitFlowManager::checkVersionTag(const QString& tagName, const QString& branchName,
                                       CompletionHandler completionHandler)
{
    enqueueOperation(std::make_shared<VLGitFlowCheckVersionTagOperation>(backgroundContext(), repository(),
                                                                         tagName, branchName),
                     std::move(completionHandler));
}

void VLGitFlowManager::readStoppedFinishes(
    const QList<VLGitFlowReadStoppedFinishesOperation::Branch>& branches,
    std::function<void(const QList<VLGitFlowStoppedFinish>&, const ErrorPtr&)> completionHandler)
{
    // The getter is passed along with the operation because the list exists only after the run. A
    // missing setting or branch is no error in that operation: it leaves the list empty or
    // shorter.
    enqueueQuery(
        std::make_shared<VLGitFlowReadStoppedFinishesOperation>(backgroundContext(), repository(), branches),
        &VLGitFlowReadStoppedFinishesOperation::stoppedFinishes, std::move(completionHandler));
}
