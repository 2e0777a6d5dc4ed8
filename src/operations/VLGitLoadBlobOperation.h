#pragma once

#include "VLGitBlob.h"
#include "VLGitRepositoryOperation.h"

#include <mutex>
#include <optional>

// The stored bytes of one file at a revision (the index for an empty revision, the file on disk
// for the working tree's revision). A path that names no file there fails. A read of the history group.
class VLGitLoadBlobOperation : public VLGitRepositoryOperation {
public:
    VLGitLoadBlobOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                           const std::shared_ptr<VLGitRepository>& repository, QString revision,
                           QString filePath);

    // Once finished without error.
    VLGitBlob loadedBlob() const;

protected:
    void execute() override;

private:
    std::optional<QByteArray> contentsOfWorkingTreeFile(ErrorPtr* error) const;

    const QString m_revision;
    const QString m_filePath;
    mutable std::mutex m_mutex;
    VLGitBlob m_loadedBlob;
};
