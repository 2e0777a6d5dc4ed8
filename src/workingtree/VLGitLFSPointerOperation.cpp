/*
 * Converts between content and Git LFS pointers in one of three directions, each with its own
 * factory that sets the command and the inputs this direction needs. execute() runs the conversion
 * and stores a created pointer or the data in a field, to be read once the operation has finished
 * without error; a created file is itself the result and fills no field. One cancellation token,
 * made at construction, is handed to the conversion and triggered by cancel().
 */
#include "VLGitLFSPointerOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "ZODivLFSManager.h"

std::shared_ptr<VLGitLFSPointerOperation>
VLGitLFSPointerOperation::pointerFromFileOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QString absoluteFilePath)
{
    // An empty path is caught while the caller is still on the stack, not later on a worker
    // thread.
    VL_PARAMETER_ASSERT(!absoluteFilePath.isEmpty(), "absoluteFilePath");
    return std::make_shared<VLGitLFSPointerOperation>(std::move(managedObjectContext), repository,
                                                      Command::CreatePointerFromFile, std::nullopt,
                                                      std::move(absoluteFilePath));
}

std::shared_ptr<VLGitLFSPointerOperation>
VLGitLFSPointerOperation::fileFromPointerOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   VLGitLFSPointer pointer, QString outputPath)
{
    VL_PARAMETER_ASSERT(!outputPath.isEmpty(), "outputPath");
    return std::make_shared<VLGitLFSPointerOperation>(std::move(managedObjectContext), repository,
                                                      Command::CreateFileFromPointer, std::move(pointer),
                                                      std::move(outputPath));
}

std::shared_ptr<VLGitLFSPointerOperation> VLGitLFSPointerOperation::fileDataFromPointerOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitLFSPointer pointer)
{
    // No path is needed, as the content goes to m_data; execute() does not read m_path for this
    // command.
    return std::make_shared<VLGitLFSPointerOperation>(std::move(managedObjectContext), repository,
                                                      Command::CreateFileDataFromPointer, std::move(pointer),
                                                      QString());
}

// The arguments have to fit the command: both conversions from a pointer dereference m_pointer in
// execute(), so std::nullopt is valid only with CreatePointerFromFile.
VLGitLFSPointerOperation::VLGitLFSPointerOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   Command command, std::optional<VLGitLFSPointer> pointer,
                                                   QString path)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_command(command)
    , m_pointer(std::move(pointer))
    , m_path(std::move(path))
    , m_cancellationToken(GitCancellationToken::make())
{
}

void VLGitLFSPointerOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    // The token is what reaches a conversion already running in execute(). It exists from
    // construction on, so a cancel that comes before execute() finds one to trigger as well.
    m_cancellationToken->cancel();
}

void VLGitLFSPointerOperation::execute()
{
    const ZODivLFSManager manager(gitRepository());
    ErrorPtr error;
    bool succeeded = false;
    switch (m_command) {
    case Command::CreatePointerFromFile:
        if (const std::optional<ZODivLFSPointer> pointer =
                manager.createPointerFromFileAtPath(m_path, m_cancellationToken, &error)) {
            m_createdPointer = VLGitLFSPointer::pointerWithGitLFSPointer(*pointer);
            succeeded = true;
        }
        break;
    case Command::CreateFileFromPointer:
        succeeded =
            manager.createFileFromPointer(m_pointer->gitLFSPointer(), m_path, m_cancellationToken, &error);
        break;
    case Command::CreateFileDataFromPointer:
        // The optional separates failure from empty content: an empty QByteArray inside it is
        // still a success.
        if (const std::optional<QByteArray> data =
                manager.createFileDataFromPointer(m_pointer->gitLFSPointer(), m_cancellationToken, &error)) {
            m_data = *data;
            succeeded = true;
        }
        break;
    }
    if (!succeeded)
        finishWithError(error);
}
