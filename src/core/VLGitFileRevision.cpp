/*
 * Builds a revision and path pair, with both construction routes running through the same two
 * checks for empty strings.
 */
#include "VLGitFileRevision.h"

#include "Assert.h"

VLGitFileRevision::VLGitFileRevision(QString revision, QString filePath, VLGitFileStatus fileStatus)
    : m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
    , m_fileStatus(fileStatus)
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

// Copies the caller's strings into the constructor's by-value parameters, so the arguments stay
// usable afterwards.
VLGitFileRevision VLGitFileRevision::fileRevisionWithRevision(const QString& revision,
                                                              const QString& filePath,
                                                              VLGitFileStatus fileStatus)
{
    return VLGitFileRevision(revision, filePath, fileStatus);
}
