#pragma once

#include <QString>
#include <optional>

// `ssh-keygen -l`: the fingerprint of a public key file. Blocking; not on the main thread.
class VLSSHKeyFingerprinter {
public:
    // "SHA256:…" of the key; none when ssh-keygen does not read the file as one public key, says
    // anything on standard error, or takes longer than 10 seconds.
    static std::optional<QString> fingerprintOfPublicKeyFile(const QString& path);
};
