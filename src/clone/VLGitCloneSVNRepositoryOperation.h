#pragma once

#include "VLGitCloneOperation.h"

// A git-svn clone with the standard layout or the trunk, branches and tags folders of the options.
class VLGitCloneSVNRepositoryOperation : public VLGitCloneOperation {
public:
    VLGitCloneSVNRepositoryOperation(QString remoteURL, QUrl destinationURL,
                                     VLGitRemoteConnectionPtr remoteConnection, QVariantMap options);

protected:
    QList<GitRunRequest> gitRequests() const override;
    // With several branches or tags folders, git-svn's init and the mappings come before the fetch.
    bool reportsProgressOfLastRequest() const override { return true; }
    // git-svn makes the repository before it reaches Subversion: a clone that failed left it
    // without a branch, whatever revisions it had fetched.
    bool keepsRepositoryOfFailedClone() const override { return false; }
    // git-svn ends well when the folders it was given hold no revisions (a trunk URL cloned with
    // the standard layout looks for trunk/trunk): an empty repository is no clone.
    ErrorPtr errorOfFinishedClone() const override;
};
