#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// A commit's signature as git checks it with the configured GPG program ("%G?" and its friends).
struct ZODivGPGSignature {
    // git's letter: G good, B bad, U good of unknown validity, X expired signature, Y expired key,
    // R revoked key, E cannot be checked, N none.
    char status = 'N';
    QString signer; // "Name <e-mail>" of the key's user ID
    QString fingerprint;
    QString signingKey;

    // The signatures of the commits, by hash, from one `git log --no-walk --stdin` run. Only full
    // hashes are accepted (InvalidArgument otherwise), so nothing on standard input is a revision
    // expression. A signed commit that git could not check at all reads 'E', not git's 'N'.
    static std::optional<QHash<QString, ZODivGPGSignature>>
    signaturesForCommitHashes(const QStringList& commitHashes, const ZODivRepository& repository,
                              ErrorPtr* error);
    // The output of that run; OutputParse when a record is not of its shape.
    static std::optional<QHash<QString, ZODivGPGSignature>> signaturesFromLogOutput(const QByteArray& output,
                                                                                    ErrorPtr* error);
    // The user ID as gpg's status lines give it, where "%" and control characters are "%XX", and
    // as git passes it on in "%GS": the text the key holds.
    static QString signerFromStatusText(const QByteArray& text);
};
