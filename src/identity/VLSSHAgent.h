#pragma once

#include "Error.h"

#include <QString>
#include <QStringList>
#include <optional>

inline constexpr char VLSSHAgentErrorDomain[] = "VLSSHAgentErrorDomain";
// The keychain service under which the passphrases of private SSH keys are kept, by the key's
// normal path (KDNormalizedPath): the one name the agent, the accounts and the connections use.
inline constexpr char VLSSHKeyPassphraseKeychainService[] = "com.kadrano.Velto2.PrivateKey";

enum class VLSSHAgentErrorCode {
    AgentNotRunning = 1,
    CommandFailed = 2,
    KeyNotAdded = 3, // ssh-add refused the key: wrong or no passphrase, unreadable key
};

// The user's SSH agent (SSH_AUTH_SOCK): which keys it holds, and loading a private key into it
// with its passphrase from the keychain, answered by the askpass helper so that the passphrase
// never passes through an argument, a file or Velto's own memory. Blocking; not on the main thread.
class VLSSHAgent {
public:
    enum class FingerprintHash { MD5, SHA256 };

    // The helper that answers ssh-add's prompt; by default the one beside the application.
    explicit VLSSHAgent(QString askpassPath = {});

    bool isRunning() const;
    // Fingerprints of the loaded keys as `ssh-add -l -E md5|sha256` lists them ("MD5:ab:cd…",
    // "SHA256:…"). An agent that does not answer within 10 seconds counts as not running.
    std::optional<QStringList> loadedKeyFingerprints(ErrorPtr* error,
                                                     FingerprintHash hash = FingerprintHash::MD5) const;
    // The failure keeps ssh-add's message (with the key's path), never the passphrase.
    bool addPrivateKey(const QString& keyPath, ErrorPtr* error) const;

private:
    QString m_askpassPath;
};
