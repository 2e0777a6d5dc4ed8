#pragma once

#include "VLGPGKeyDescription.h"

#include <QByteArray>
#include <QList>

// Reads `gpg -K --with-colons --with-fingerprint`: one description per user ID, each carrying
// its key's primary fingerprint (a subkey's "fpr" never does). Fields are unescaped ("\x3a" is ':')
// and decoded as UTF-8, as gpg writes them.
class VLGPGListPrivateKeysOutputParser {
public:
    static QList<VLGPGKeyDescription> gpgKeyDescriptionsWithOutputData(const QByteArray& output);
    // The descriptions a key record is made of: a usable user ID ("u", "f", "m", or "-" for a key
    // of unknown trust) with fingerprint, name and e-mail; the first such of each key.
    static QList<VLGPGKeyDescription> usableKeyDescriptions(const QList<VLGPGKeyDescription>& descriptions);
    // The keys gpg keeps but will not sign with (revoked, expired, or left to certify only), one
    // description each, so that a configured one can be named with gpg's reason.
    static QList<VLGPGKeyDescription> unusableKeyDescriptions(const QList<VLGPGKeyDescription>& descriptions);
    static QString unescapedField(const QByteArray& field);
};
