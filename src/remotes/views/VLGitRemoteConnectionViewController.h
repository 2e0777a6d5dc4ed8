#pragma once

#include "VLGitRemoteConnection.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class VLGitRemoteURL;

// The connection chooser of the remote dialogues: one pop-up that says how the URL is reached
// (anonymously, with the user's own SSH set-up, or through an account of the URL's service) and
// turns URL and choice into a connection.
class VLGitRemoteConnectionViewController : public QObject {
    Q_OBJECT
public:
    explicit VLGitRemoteConnectionViewController(std::shared_ptr<VLGitRemoteURL> remoteURL,
                                                 QObject* parent = nullptr);

    // The connection stored so far; a new one keeps its source-control type, proxy and TLS skip.
    void setCurrentRemoteConnection(VLGitRemoteConnectionPtr connection)
    {
        m_currentRemoteConnection = std::move(connection);
    }
    void setEnabled(bool enabled);

    QWidget* view();
    // Rebuilds the pop-up for the URL as it now reads.
    void update();
    // Null while the URL is empty; made anew at each call.
    std::shared_ptr<VLGitRemoteConnection> remoteConnection() const;

private:
    const std::shared_ptr<VLGitRemoteURL> m_remoteURL;
    // The uuids of the account items, in item order.
    QStringList m_accountIdentifiers;
    VLGitRemoteConnectionPtr m_currentRemoteConnection;
    QPointer<QComboBox> m_popUpButton;
    bool m_enabled = true;
};
