/*
 * Turns each Git LFS request into one operation object and hands it, with the caller's handler, to
 * the queue helpers of the base class. Commands that change only configuration and hooks, and the
 * writing of a file from a pointer, go through enqueueOperation; checkout and tracking changes go
 * through enqueueWorkingTreeChange; requests with a result go through enqueueQuery with the getter
 * that yields it. No method here runs git-lfs itself, so the outcome reaches the caller only
 * through the handler. Adding patterns and later removing them share one VLGitLFSAddedPatterns
 * object, which the addition fills and the removal reads.
 */
#include "VLGitLFSManager.h"

#include "VLGitLFSOperation.h"
#include "VLGitLFSPointerOperation.h"
#include "VLGitLFSTrackedFilesOperation.h"
#include "VLGitLFSTrackingEntriesOperation.h"

using Command = VLGitLFSOperation::Command;

std::shared_ptr<VLGitLFSManager>
VLGitLFSManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitLFSManager>(repository);
}

void VLGitLFSManager::installWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Install),
                     std::move(completionHandler));
}

void VLGitLFSManager::uninstallWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(
        std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Uninstall),
        std::move(completionHandler));
}

void VLGitLFSManager::updateWithCompletionHandler(CompletionHandler completionHandler)
{
    enqueueOperation(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Update),
                     std::move(completionHandler));
}

void VLGitLFSManager::checkoutWithCompletionHandler(CompletionHandler completionHandler)
{
    // Checkout rewrites files, so it is queued as a working-tree change, unlike install, uninstall
    // and update above.
    enqueueWorkingTreeChange(
        std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), Command::Checkout),
        std::move(completionHandler));
}

void VLGitLFSManager::addTrackedFilePatterns(const QStringList& patterns,
                                             const std::shared_ptr<VLGitLFSAddedPatterns>& addedPatterns,
                                             CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                               Command::AddTrackedFilePatterns, patterns);
    // Set before the operation is queued, since a worker thread may then start it at any moment
    // and execute() writes into this object. A null addedPatterns is ignored: the operation keeps
    // a holder of its own, and this caller does not learn what was added.
    operation->setAddedPatterns(addedPatterns);
    enqueueWorkingTreeChange(operation, std::move(completionHandler));
}

void VLGitLFSManager::removeTrackedFilePatterns(const QStringList& patterns,
                                                CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                                 Command::RemoveTrackedFilePatterns,
                                                                 patterns),
                             std::move(completionHandler));
}

void VLGitLFSManager::removeTrackedFilePatterns(
    const std::shared_ptr<const VLGitLFSAddedPatterns>& addedPatterns, CompletionHandler completionHandler)
{
    // The holder itself is passed, not its patterns: the addition may still be waiting in the
    // queue, and its list would be read too early here.
    enqueueWorkingTreeChange(
        std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), addedPatterns),
        std::move(completionHandler));
}

void VLGitLFSManager::allTrackingEntries(TrackingEntriesHandler completionHandler)
{
    // The getter is passed as a member pointer because the entries exist only after execute() has
    // stored them.
    enqueueQuery(std::make_shared<VLGitLFSTrackingEntriesOperation>(backgroundContext(), repository()),
                 &VLGitLFSTrackingEntriesOperation::trackingEntries, std::move(completionHandler));
}

void VLGitLFSManager::allTrackedFiles(TrackedFilesHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitLFSTrackedFilesOperation>(backgroundContext(), repository()),
                 &VLGitLFSTrackedFilesOperation::trackedFiles, std::move(completionHandler));
}

void VLGitLFSManager::createPointerFromFileAtPath(const QString& absoluteFilePath,
                                                  PointerHandler completionHandler)
{
    enqueueQuery(VLGitLFSPointerOperation::pointerFromFileOperation(backgroundContext(), repository(),
                                                                    absoluteFilePath),
                 &VLGitLFSPointerOperation::createdPointer, std::move(completionHandler));
}

void VLGitLFSManager::createFileFromPointer(const VLGitLFSPointer& pointer, const QString& outputPath,
                                            CompletionHandler completionHandler)
{
    // The result is the file at outputPath, so there is no getter to pass and a plain operation is
    // enough.
    enqueueOperation(VLGitLFSPointerOperation::fileFromPointerOperation(backgroundContext(), repository(),
                                                                        pointer, outputPath),
                     std::move(completionHandler));
}

void VLGitLFSManager::createFileDataFromPointer(const VLGitLFSPointer& pointer, DataHandler completionHandler)
{
    enqueueQuery(
        VLGitLFSPointerOperation::fileDataFromPointerOperation(backgroundContext(), repository(), pointer),
        &VLGitLFSPointerOperation::data, std::move(completionHandler));
}
