#pragma once

#include "VLGitSubmoduleCommandOperation.h"

// Bits of an add's options.
inline constexpr qint64 VLGitAddSubmoduleOptionForce = 1;

// `git submodule add` of the connection's URL into a folder of the working tree. An empty folder
// there is removed first, as git wants to make it; one with contents is left to git, which refuses.
class VLGitAddSubmoduleOperation : public VLGitSubmoduleCommandOperation {
public:
    VLGitAddSubmoduleOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository, QString path,
                               VLGitRemoteConnectionPtr remoteConnection, qint64 options);

    const QString& path() const { return m_path; }
    qint64 options() const { return m_options; }

protected:
    void execute() override;

private:
    void removeDestinationPathIfNeeded() const;

    const QString m_path;
    const qint64 m_options;
};
