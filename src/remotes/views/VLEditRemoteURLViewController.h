#pragma once

#include "VLGitRemoteInfo.h"
#include "VLRemoteConnectionDialogueViewController.h"

// "Edit Fetch URL" / "Edit Push URL": the remote's URL of that side, preset, and its connection,
// which keeps the remote's proxy and TLS choice.
class VLEditRemoteURLViewController : public VLRemoteConnectionDialogueViewController {
    Q_OBJECT
public:
    VLEditRemoteURLViewController(std::shared_ptr<VLGitRepository> repository, VLGitRemoteInfo remoteInfo,
                                  VLGitRemoteConnectionType side, QObject* parent = nullptr);

    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }
    VLGitRemoteConnectionType side() const { return m_side; }

protected:
    // The URL starts as the remote's own: one made invalid has no connection to choose.
    bool disablesConnectionForInvalidURL() const override { return true; }
    // A URL the configuration holds with a password is checked with it, as git will use it.
    QString configuredURLForURL(const QString& url) const override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitRemoteConnectionType m_side;
};
