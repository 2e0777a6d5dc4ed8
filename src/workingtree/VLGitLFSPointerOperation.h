#pragma once

#include "VLGitLFSPointer.h"
#include "VLGitRepositoryOperation.h"

#include <QByteArray>
#include <optional>

class GitCancellationToken;

// One conversion between Git LFS content and its pointer: the pointer of a file on disk, a file
// from a pointer, or the content of a pointer in memory. Reads of the repository group; cancelling
// ends the git-lfs child, and a file being written is then not left behind.
class VLGitLFSPointerOperation : public VLGitRepositoryOperation {
public:
    enum class Command { CreatePointerFromFile, CreateFileFromPointer, CreateFileDataFromPointer };

    static std::shared_ptr<VLGitLFSPointerOperation>
    pointerFromFileOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QString absoluteFilePath);
    static std::shared_ptr<VLGitLFSPointerOperation>
    fileFromPointerOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, VLGitLFSPointer pointer,
                             QString outputPath);
    static std::shared_ptr<VLGitLFSPointerOperation>
    fileDataFromPointerOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, VLGitLFSPointer pointer);

    VLGitLFSPointerOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, Command command,
                             std::optional<VLGitLFSPointer> pointer, QString path);

    // Results once finished without error.
    const std::optional<VLGitLFSPointer>& createdPointer() const { return m_createdPointer; }
    const QByteArray& data() const { return m_data; }
    void cancel() override;

protected:
    void execute() override;

private:
    const Command m_command;
    const std::optional<VLGitLFSPointer> m_pointer;
    const QString m_path;
    const std::shared_ptr<GitCancellationToken> m_cancellationToken;
    std::optional<VLGitLFSPointer> m_createdPointer;
    QByteArray m_data;
};
