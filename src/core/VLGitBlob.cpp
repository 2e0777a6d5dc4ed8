/*
 * Takes over a file's revision, path and bytes; the path check reads the member because the
 * parameter is already moved from.
 */
#include "VLGitBlob.h"

#include "Assert.h"

VLGitBlob::VLGitBlob(QString revision, QString filePath, QByteArray contents)
    : m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
    , m_contents(std::move(contents))
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}
