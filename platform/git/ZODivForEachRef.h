#pragma once

#include "Error.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

class ZODivRepository;

// `git for-each-ref` as a background read, read in the one way its output allows: it has no -z,
// so every field is ended by NUL and records follow each other with a newline between them.
namespace ZODivForEachRef {

// The fields of each ref under the prefix (such as "refs/heads/"), in the order of `fieldFormats`
// ("%(refname)", ...). No field may expand to text holding a NUL.
std::optional<QList<QList<QByteArray>>> records(const ZODivRepository& repository,
                                                const QStringList& fieldFormats, const QString& prefix,
                                                ErrorPtr* error);

// The records of output made with `fieldCount` NUL-ended fields each.
QList<QList<QByteArray>> recordsFromOutput(const QByteArray& output, qsizetype fieldCount);

} // namespace ZODivForEachRef
