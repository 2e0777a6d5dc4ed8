#include "VLGitLoadBlobOperation.h"

#include "Assert.h"
#include "ZODivObjectCommands.h"

VLGitLoadBlobOperation::VLGitLoadBlobOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QString revision, QString filePath)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Blob"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

VLGitBlob VLGitLoadBlobOperation::loadedBlob() const
{
    const std::lock_guard lock(m_mutex);
    return m_loadedBlob;
}

void VLGitLoadBlobOperation::execute()
{
    ErrorPtr error;
    std::optional<QByteArray> contents =
        ZODivObjectCommands::contentsOfFileAtRevision(gitRepository(), m_revision, m_filePath, &error);
    if (!contents)
        return finishWithError(error);
    const std::lock_guard lock(m_mutex);
    m_loadedBlob = VLGitBlob(m_revision, m_filePath, std::move(*contents));
}
