#include "VLGitLFSManager.h"

#include "VLGitLFSOperation.h"
#include "VLGitLFSPointerOperation.h"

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

void VLGitLFSManager::addTrackedFilePatterns(const QStringList& patterns,
                                             const std::shared_ptr<VLGitLFSAddedPatterns>& addedPatterns,
                                             CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                               Command::AddTrackedFilePatterns, patterns);
    operation->setAddedPatterns(addedPatterns);
    enqueueTrackingChange(operation, std::move(completionHandler));
}

void VLGitLFSManager::removeTrackedFilePatterns(const QStringList& patterns,
                                                CompletionHandler completionHandler)
{
    enqueueTrackingChange(std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(),
                                                              Command::RemoveTrackedFilePatterns, patterns),
                          std::move(completionHandler));
}

void VLGitLFSManager::removeTrackedFilePatterns(
    const std::shared_ptr<const VLGitLFSAddedPatterns>& addedPatterns, CompletionHandler completionHandler)
{
    enqueueTrackingChange(
        std::make_shared<VLGitLFSOperation>(backgroundContext(), repository(), addedPatterns),
        std::move(completionHandler));
}

void VLGitLFSManager::enqueueTrackingChange(const VLGitRepositoryOperationPtr& operation,
                                            CompletionHandler completionHandler)
{
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation,
                     [weakSelf, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                         if (const auto self = weakSelf.lock(); self && !error)
                             self->postRepositoryDidChangeWorkingTreeNotification();
                         if (completionHandler)
                             completionHandler(error);
                     });
}

void VLGitLFSManager::createPointerFromFileAtPath(const QString& absoluteFilePath,
                                                  PointerHandler completionHandler)
{
    const auto operation = VLGitLFSPointerOperation::pointerFromFileOperation(backgroundContext(),
                                                                              repository(), absoluteFilePath);
    // Weakly: the operation holds this handler until it has run.
    const std::weak_ptr<VLGitLFSPointerOperation> weakOperation = operation;
    enqueueOperation(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->createdPointer() : std::nullopt, error);
        });
}

void VLGitLFSManager::createFileFromPointer(const VLGitLFSPointer& pointer, const QString& outputPath,
                                            CompletionHandler completionHandler)
{
    enqueueOperation(VLGitLFSPointerOperation::fileFromPointerOperation(backgroundContext(), repository(),
                                                                        pointer, outputPath),
                     std::move(completionHandler));
}

void VLGitLFSManager::createFileDataFromPointer(const VLGitLFSPointer& pointer, DataHandler completionHandler)
{
    const auto operation =
        VLGitLFSPointerOperation::fileDataFromPointerOperation(backgroundContext(), repository(), pointer);
    const std::weak_ptr<VLGitLFSPointerOperation> weakOperation = operation;
    enqueueOperation(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const auto operation = weakOperation.lock();
            if (completionHandler)
                completionHandler(operation && !error ? operation->data() : QByteArray(), error);
        });
}
