#pragma once

#include <QByteArray>
#include <QList>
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
} // namespace ZODivObjectCommands
