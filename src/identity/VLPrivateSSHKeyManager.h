#pragma once

#include <QString>
#include <QStringList>

// The user's private SSH keys: the files of ~/.ssh that have a public key beside them.
// Pending(services): the accounts' key pop-ups list them.
class VLPrivateSSHKeyManager {
public:
    static QStringList privateKeyPaths();
};
