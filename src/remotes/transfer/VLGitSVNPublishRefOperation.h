#pragma once

#include "VLGitRemoteActivity.h"
#include "VLGitRemoteOperation.h"

// Publishing on a git-svn remote: `git svn branch` or `git svn tag`, which copy on the server the
// SVN revision the starting point is based on (commits not yet committed to SVN stay local). A
// write of the branches, tags and remotes: git-svn fetches the new SVN branch at once.
class VLGitSVNPublishRefOperation : public VLGitRemoteOperation {
public:
    enum class Kind { Branch, Tag };

    VLGitSVNPublishRefOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                const std::shared_ptr<VLGitRepository>& repository,
                                VLGitRemoteInfo remoteInfo, Kind kind, QString refName,
                                QString startingPoint);

    // The new SVN branch's or tag's name, which the activity log shows.
    QString refSpec() const override { return m_refName; }
    VLGitRemoteOperationType remoteOperationType() const override { return VLGitRemoteOperationType::Push; }
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    const Kind m_kind;
    const QString m_refName;
    const QString m_startingPoint;
};
