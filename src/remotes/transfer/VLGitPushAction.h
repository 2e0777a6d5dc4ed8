#pragma once

#include "VLGitAction.h"
#include "VLGitRemoteInfo.h"

#include <optional>

// Pushes a refspec (or git's default push) to a remote, or to the repository itself without one;
// a push that went through reloads branches and remotes and is announced to the user.
class VLGitPushAction : public VLGitAction {
public:
    VLGitPushAction(const std::shared_ptr<VLGitRepository>& repository,
                    std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options,
                    QString leaseValueCommitHash = {});

    const std::optional<VLGitRemoteInfo>& remoteInfo() const { return m_remoteInfo; }
    const QString& refSpec() const { return m_refSpec; }
    quint64 options() const { return m_options; }
    const QString& leaseValueCommitHash() const { return m_leaseValueCommitHash; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const std::optional<VLGitRemoteInfo> m_remoteInfo;
    const QString m_refSpec;
    const quint64 m_options;
    const QString m_leaseValueCommitHash;
};
