#pragma once

#include "VLGitRemoteConnection.h"
#include "VLGitSubmoduleAction.h"

// Adds a submodule: a clone of the connection's URL at the path (relative to the working tree).
class VLGitAddSubmoduleAction : public VLGitSubmoduleAction {
public:
    VLGitAddSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                            VLGitRemoteConnectionPtr remoteConnection, QString path, qint64 options);

    const QString& path() const { return m_path; }

protected:
    void main() override;

private:
    const VLGitRemoteConnectionPtr m_remoteConnection;
    const QString m_path;
    const qint64 m_options;
};
