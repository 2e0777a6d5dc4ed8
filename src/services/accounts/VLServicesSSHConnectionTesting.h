#pragma once

#include "Error.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// What a custom server account asks of the remotes area, which lies above the services: whether
// git gets through to an SSH server with a password (from the keychain item under the store URL)
// or a private key. The application fills it at start. Main thread; the handler is called once, on
// the main queue, with git's own error on failure, and never after a cancel.
class VLServicesSSHConnectionTesting {
public:
    struct Connection {
        QString remoteURL;
        // Password: the keychain URL of the password; key: the key file.
        QUrl credentialsStoreURL;
        QUrl privateSSHKeyFileURL;
        bool isSVN = false;
    };
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    // Ends the test it was returned for; nothing once the test answered.
    using Cancel = std::function<void()>;
    virtual ~VLServicesSSHConnectionTesting() = default;

    // The shared testing, none until the application set it.
    static VLServicesSSHConnectionTesting* sharedTesting();
    static void setSharedTesting(std::unique_ptr<VLServicesSSHConnectionTesting> testing);

    virtual Cancel testConnection(const Connection& connection, CompletionHandler completionHandler) = 0;
};
