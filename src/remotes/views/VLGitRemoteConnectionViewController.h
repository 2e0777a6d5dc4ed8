#pragma once

#include "NotificationCenter.h"
#include "VLGitRemoteConnection.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class VLGitRemoteURL;
class VLServiceAccount;
class VLServiceAccountController;

// The connection chooser of the remote dialogues: one pop-up that says how the URL is reached
// (anonymously, with the user's own SSH set-up, or through an account of the URL's service) and
// turns URL and choice into a connection. The same pop-up adds an account of the URL's service
// type and, for SSH URLs, sets an account's private key; those items act and leave the choice as it
// was. It follows the accounts as they change.
class VLGitRemoteConnectionViewController : public QObject {
    Q_OBJECT
public:
    explicit VLGitRemoteConnectionViewController(std::shared_ptr<VLGitRemoteURL> remoteURL,
                                                 QObject* parent = nullptr);
    ~VLGitRemoteConnectionViewController() override;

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
    // Adds accounts and keys from the pop-up (made on first use, its sheets on the view's window).
    VLServiceAccountController& serviceAccountController();

Q_SIGNALS:
    // The user's choice rewrote the URL's user name (an account's own, or none for Anonymous).
    void remoteURLDidChange();

private:
    void selectionDidChange(int index);
    void selectItemWithTag(int tag);

    const std::shared_ptr<VLGitRemoteURL> m_remoteURL;
    // The uuids of the account items, in item order.
    QStringList m_accountIdentifiers;
    VLGitRemoteConnectionPtr m_currentRemoteConnection;
    QPointer<QComboBox> m_popUpButton;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    ObserverToken m_accountsObserver;
    // The tag of the item the user chose; from then on updates keep it while it is listed.
    std::optional<int> m_chosenTag;
    int m_selectedTag = 0;
    bool m_enabled = true;
};
