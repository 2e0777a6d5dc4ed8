#pragma once

#include "VLGitCloneOperation.h"

// A Git clone, bare or with its submodules as the options say.
class VLGitCloneRepositoryOperation : public VLGitCloneOperation {
public:
    VLGitCloneRepositoryOperation(QString remoteURL, QUrl destinationURL,
                                  VLGitRemoteConnectionPtr remoteConnection, QVariantMap options);

protected:
    QList<GitRunRequest> gitRequests() const override;
};
