#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// Reads of stored objects. Errors are of ZODivErrorDomain.
namespace ZODivObjectCommands {
// The contents of the blobs, in the order of the hashes, from one "cat-file --batch"; an object
// that is missing or no blob fails the whole read.
std::optional<QList<QByteArray>> contentsOfBlobs(const ZODivRepository& repository, const QStringList& objectHashes,
                                                 ErrorPtr* error);
// Those of the commits that carry a signature (OpenPGP, X.509 or SSH), as git stores it in their
// headers; read from one "cat-file --batch", without checking the signatures.
std::optional<QSet<QString>> signedCommitHashes(const ZODivRepository& repository,
                                                const QStringList& commitHashes, ErrorPtr* error);
// Whether the annotated tag's object ends in a signature block (OpenPGP, X.509 or SSH), unchecked.
std::optional<bool> isSignedTag(const ZODivRepository& repository, const QString& tagObjectHash,
                                ErrorPtr* error);
// The stored bytes of the file at the path in the tree of the revision, or in the index (stage 0)
// when the revision is empty: neither filters nor text conversion apply. UnknownRevision when the
// revision names no commit; a path that names no file there fails with git's own message.
std::optional<QByteArray> contentsOfFileAtRevision(const ZODivRepository& repository, const QString& revision,
                                                   const QString& filePath, ErrorPtr* error);
// The best common ancestor of two revisions, as `git merge-base` finds it: the old side of
// "start...end". UnknownRevision when either names no commit; none without a common ancestor fails.
std::optional<QString> mergeBaseOfRevisions(const ZODivRepository& repository, const QString& revision,
                                            const QString& otherRevision, ErrorPtr* error);
} // namespace ZODivObjectCommands
