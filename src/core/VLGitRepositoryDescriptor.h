#pragma once

#include "ObjectID.h"
#include "ZODivRepository.h"

#include <QUrl>
#include <memory>

class VLGitRepository;

// A snapshot of a repository record for work on any thread: it never refers to the record itself.
// Background work loads the record again by repositoryID in its own context when it needs it.
class VLGitRepositoryDescriptor {
public:
    VLGitRepositoryDescriptor() = default;
    explicit VLGitRepositoryDescriptor(const VLGitRepository& repository);
    static VLGitRepositoryDescriptor
    repositoryDescriptorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    const ObjectID& repositoryID() const { return m_repositoryID; }
    const QUrl& fileURL() const { return m_fileURL; }
    const QUrl& gitDirectoryURL() const { return m_gitDirectoryURL; }
    const QUrl& workingTreeDirectoryURL() const { return m_workingTreeDirectoryURL; }
    const ZODivRepository& gitRepository() const { return m_gitRepository; }

private:
    ObjectID m_repositoryID;
    QUrl m_fileURL;
    QUrl m_gitDirectoryURL;
    QUrl m_workingTreeDirectoryURL;
    ZODivRepository m_gitRepository;
};
