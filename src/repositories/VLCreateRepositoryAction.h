#pragma once

#include "VLBookmarkAction.h"

#include <QUrl>

class VLGitRepository;

// Makes a new Git repository in a folder, its record and a bookmark at the top of the root.
class VLCreateRepositoryAction : public VLBookmarkAction {
public:
    explicit VLCreateRepositoryAction(QUrl fileURL, std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLCreateRepositoryAction() override;

    // Why no repository can be made in the folder: it belongs to one already (git asked); none
    // when it can.
    static ErrorPtr refusalForFileURL(const QUrl& fileURL);

    const std::shared_ptr<VLGitRepository>& createdRepository() const { return m_createdRepository; }
    const std::shared_ptr<VLBookmark>& createdBookmark() const { return m_createdBookmark; }

protected:
    void main() override;

private:
    void actionDidCreateRepositoryWithID(const ObjectID& repositoryID);

    QUrl m_fileURL;
    std::shared_ptr<VLGitRepository> m_createdRepository;
    std::shared_ptr<VLBookmark> m_createdBookmark;
};
