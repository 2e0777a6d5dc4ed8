#pragma once

#include "Error.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// Loads an account's private SSH key into the user's SSH agent, ssh-add getting the key's
// passphrase from the keychain through the askpass helper. A key that needs a passphrase the
// keychain does not have (or has wrong) answers so, for the caller to ask; no agent, or a file
// that is no private key, is an error of its own. A passphrase is kept only once it loaded the
// key; a refused one leaves the keychain as it was. ssh-add runs on a worker; the handlers run on
// the main queue.
class VLServicePrivateSSHKeyController {
public:
    struct LoadResult {
        ErrorPtr error;
        bool needsPassphrase = false;
    };
    using CompletionHandler = std::function<void(const LoadResult& result)>;

    // The helper that answers ssh-add's prompt; by default the one beside the application.
    explicit VLServicePrivateSSHKeyController(QString askpassPath = {});

    bool isLoadedPrivateKey(const QString& keyPath) const { return m_loadedKeyPaths.contains(keyPath); }
    void loadPrivateKey(const QString& keyPath, CompletionHandler completionHandler);
    void loadPrivateKeyWithPassphrase(const QString& keyPath, const QString& passphrase,
                                      CompletionHandler completionHandler);

private:
    void load(const QString& keyPath, const std::optional<QString>& passphrase,
              CompletionHandler completionHandler);

    QString m_askpassPath;
    QSet<QString> m_loadedKeyPaths;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
