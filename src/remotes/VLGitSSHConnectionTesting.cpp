/*
 * Tests an SSH connection by building a remote connection from the given data and running the
 * validator on it. The callbacks and the returned cancel function share one holder that keeps the
 * validator alive. An empty holder marks the test as over, so the completion handler runs at most
 * once.
 */
#include "VLGitSSHConnectionTesting.h"

#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionValidator.h"
#include "VLServiceEnumerations.h"

VLServicesSSHConnectionTesting::Cancel
VLGitSSHConnectionTesting::testConnection(const Connection& connection, CompletionHandler completionHandler)
{
    const auto type = quint64(VLServiceType::Custom);
    // Without a key file the test uses password authentication and the credentials store.
    std::shared_ptr<VLGitRemoteConnection> remoteConnection =
        connection.privateSSHKeyFileURL.isEmpty()
            ? VLGitRemoteConnection::passwordAuthenticationRemoteConnection(
                  connection.remoteURL, connection.credentialsStoreURL, type)
            : VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
                  connection.remoteURL, connection.privateSSHKeyFileURL, type);
    if (connection.isSVN)
        remoteConnection->scmType = VLGitRemoteSCMType::SVN;
    // The validator calls back on the main thread; it lives until it did, or until the cancel.
    auto validator = VLGitRemoteConnectionValidator::validator();
    const std::weak_ptr<VLGitRemoteConnectionValidator> weakValidator = validator;
    auto holder = std::make_shared<std::shared_ptr<VLGitRemoteConnectionValidator>>(validator);
    const auto answer = [holder, completionHandler](const ErrorPtr& error) {
        if (!*holder)
            return;
        // Emptied before the handler runs, so that a second answer coming from inside it is
        // ignored.
        holder->reset();
        completionHandler(error);
    };
    validator->setCallbacks({.didFinish = [answer] { answer(nullptr); },
                             .didFail = answer,
                             .didCancel = [holder] { holder->reset(); },
                             .validatingDidChange = {}});
    validator->validateRemoteConnection(remoteConnection);
    return [holder, weakValidator] {
        // The locked pointer keeps the validator alive through cancel(), even when didCancel
        // empties the holder meanwhile.
        if (const auto running = weakValidator.lock())
            running->cancel();
        holder->reset();
    };
}
