#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitTagInfo.h"

#include <QList>

// Deletes the tags together, each only while it still names the object of its snapshot: either all
// go or none.
class VLGitDeleteTagsOperation : public VLGitRepositoryOperation {
public:
    VLGitDeleteTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos);

protected:
    void execute() override;

private:
    const QList<VLGitTagInfo> m_tagInfos;
};
