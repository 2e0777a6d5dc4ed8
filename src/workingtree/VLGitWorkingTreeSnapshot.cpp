#include "VLGitWorkingTreeSnapshot.h"

#include "ZODivWorkingTreeSnapshot.h"

VLGitWorkingTreeSnapshot::VLGitWorkingTreeSnapshot(
    std::shared_ptr<const ZODivWorkingTreeSnapshot> gitSnapshot, std::optional<QString> revision,
    QList<QByteArray> filePaths)
    : m_gitSnapshot(std::move(gitSnapshot))
    , m_revision(std::move(revision))
    , m_filePaths(std::move(filePaths))
{
}

bool VLGitWorkingTreeSnapshot::includesFiles() const
{
    return m_gitSnapshot && m_gitSnapshot->includesFiles;
}
