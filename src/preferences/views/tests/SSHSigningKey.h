#pragma once

#include <QString>

// A new ed25519 key pair without passphrase at keyPath (comment "ada@laptop"), by ssh-keygen: its
// fingerprint as git and ssh-keygen print it, "SHA256:<43 characters>".
QString makeSSHSigningKey(const QString& keyPath);
