#pragma once

#include "VLGitRemoteInfo.h"
#include "VLRemoteConnectionDialogueViewController.h"

class QFormLayout;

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
    // A URL the configuration holds with a password is checked and stored with it, as git will use
    // it; with the password the sheet's field holds, when the configuration's URL has one.
    QString configuredURLForURL(const QString& url) const override;
    // For a URL with a password: its row, masked, which the user empties to take it out.
    void addFieldsBelowURL(QFormLayout& layout) override;

private:
    const VLGitRemoteInfo m_remoteInfo;
    const VLGitRemoteConnectionType m_side;
    // The password the configuration's URL carries, as the sheet opened.
    const QString m_configuredPassword;
    QPointer<QLineEdit> m_passwordField;
};
