#pragma once

#include "Error.h"
#include "OperationQueue.h"

#include <QByteArray>
#include <QString>
#include <functional>

inline constexpr char VLGPGKeysDidUpdateNotification[] = "VLGPGKeysDidUpdateNotification";
// A VLUpdateChangeset of key records.
inline constexpr char VLGPGKeyNotificationUserInfoChangesetKey[] = "VLGPGKeyNotificationUserInfoChangesetKey";

// The work on the key records, one piece at a time on the key queue, so that a key generation
// never overlaps a reload. Runs with the default gpg of VLGPGBinaryManager. Main thread only.
class VLGPGKeyManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    using CreateCompletionHandler = std::function<void(const QString& fingerprint, const ErrorPtr& error)>;
    static VLGPGKeyManager& sharedManager();

    // Posts VLGPGKeysDidUpdateNotification for a reload that changed records, then calls the
    // handler (optional); both on the main queue.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
    // Waits; posts nothing.
    bool reload(ErrorPtr* error);
    // Makes the key, then reloads the records; the handler (main queue) gets the new key's
    // fingerprint. The passphrase is wiped once handed to gpg.
    void createRealGPGKey(const QString& username, const QString& email, QByteArray password,
                          CreateCompletionHandler completionHandler);

    // "default" for the application; tests choose a quick algorithm.
    void setKeyAlgorithm(const QString& algorithm) { m_keyAlgorithm = algorithm; }

private:
    VLGPGKeyManager();

    OperationQueue m_queue;
    QString m_keyAlgorithm = QStringLiteral("default");
};
