#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitTagInfo.h"

#include <QList>
#include <QStringList>

// Puts deleted tags back, each at the object it named, so an annotated or signed tag comes back as the
// same tag object; a tag object that is gone meanwhile is made anew, unsigned, from the snapshot. One
// that cannot be restored does not stop the others; the operation then ends with the first error.
class VLGitRestoreTagsOperation : public VLGitRepositoryOperation {
public:
    VLGitRestoreTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos);

    // The names of those that came back, once it ended.
    const QStringList& restoredTagNames() const { return m_restoredTagNames; }

protected:
    void execute() override;

private:
    const QList<VLGitTagInfo> m_tagInfos;
    QStringList m_restoredTagNames;
};
