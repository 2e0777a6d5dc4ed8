#pragma once

#include "GitLabAPIGroup.h"
#include "GitLabAPIProject.h"
#include "VLServiceFetchRepositoryOperation.h"

// A GitLab project by its namespace path and path, then its group and each parent group up to the
// top, so that the project's owner is stored in its place among the user's groups.
class VLServiceFetchGitLabProjectOperation : public VLServiceFetchRepositoryOperation {
public:
    using VLServiceFetchRepositoryOperation::VLServiceFetchRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void operationDidFetchRepository(const HostingAPIResponse<GitLabAPIProject>* response);
    void operationDidFetchGroup(const HostingAPIResponse<GitLabAPIGroup>* response);
    void performFetchGroupWithID(qint64 groupID);

    // The groups asked for so far: a chain that comes back to one of them ends.
    QList<qint64> m_groupIDs;
};
