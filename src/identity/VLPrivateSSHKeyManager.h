#pragma once

#include <QString>
#include <QStringList>

// The user's private SSH keys: the files of ~/.ssh that have a public key beside them.
class VLPrivateSSHKeyManager {
public:
    static QStringList privateKeyPaths();
};
