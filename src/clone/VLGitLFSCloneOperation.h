#pragma once

#include "VLGitCloneOperation.h"

// A Git clone whose checkout downloads the files LFS tracks (never leaving their pointers), and
// whose configuration then filters LFS files for later checkouts too.
class VLGitLFSCloneOperation : public VLGitCloneOperation {
public:
    VLGitLFSCloneOperation(QString remoteURL, QUrl destinationURL, VLGitRemoteConnectionPtr remoteConnection,
                           QVariantMap options);

protected:
    QList<GitRunRequest> gitRequests() const override;
};
